#include "app/Platform.h"

#include "app/StartupFailure.h"
#include "toolkit/win32/Win32Api.h"
#include "toolkit/win32/Win32Backend.h"
#include "toolkit/win32/Win32WideText.h"

// A Windows program's standard handles are no numbers the next file would
// take, and a broken pipe raises no signal there: nothing to prepare.
void PrepareProcess() {}

std::string ProgramFile() { return Win32ProgramFile(); }

std::unique_ptr<WindowSystem> CreatePlatformWindowSystem() { return CreateWin32WindowSystem(); }

// Windows' own error box, which needs no window system of the program's: a
// GUI program has no console to read standard error on.
void ShowStartupFailure(const std::string& text, TApplication* /*app*/) {
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(kStartupFailureTitle).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}
