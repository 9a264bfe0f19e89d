/*
 * Reads the thread's last error number, so it must run before another Win32 call changes that
 * number.
 */
#include "toolkit/win32/Win32Error.h"

#include "toolkit/win32/Win32Api.h"

EWindowSystemError Win32Error(const std::string& what) {
  return EWindowSystemError{what + " (Windows error " + std::to_string(GetLastError()) + ")"};
}
