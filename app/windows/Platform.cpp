#include "app/Platform.h"

#include "toolkit/win32/Win32Backend.h"

// A Windows program's standard handles are no numbers the next file would
// take, and a broken pipe raises no signal there: nothing to prepare.
void PrepareProcess() {}

std::string ProgramFile() { return Win32ProgramFile(); }

std::unique_ptr<WindowSystem> CreatePlatformWindowSystem() { return CreateWin32WindowSystem(); }
