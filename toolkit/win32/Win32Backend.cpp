/*
 * Creates the Win32 window system and finds the path of the running program.
 */
#include "toolkit/win32/Win32Api.h"

#include <string>

#include "toolkit/win32/Win32Backend.h"
#include "toolkit/win32/Win32WideText.h"
#include "toolkit/win32/Win32WindowSystem.h"

std::unique_ptr<WindowSystem> CreateWin32WindowSystem() { return std::make_unique<Win32WindowSystem>(); }

std::string Win32ProgramFile() {
  // Paths may be longer than MAX_PATH: grow until the whole path fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "Kunoferch";
    // A cut-off path returns the full buffer size, so only a smaller length is complete: 300
    // characters fail at 260 and fit at 520.
    if (length < path.size()) {
      path.resize(length);
      return Utf8FromWide(path);
    }
    path.resize(path.size() * 2);
  }
}
