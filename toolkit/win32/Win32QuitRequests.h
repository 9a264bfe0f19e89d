#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// Requests to end the process from its console (Ctrl+C, Ctrl+Break, the
// console closed, log-off, shut-down), kept in an event object that the wait
// for input watches, so a request wakes it at once.
#include "toolkit/win32/Win32Api.h"

class Win32QuitRequests {
 public:
  // Creates the event and installs the console handler; throws
  // EWindowSystemError when either fails.
  Win32QuitRequests();
  Win32QuitRequests(const Win32QuitRequests&) = delete;
  Win32QuitRequests& operator=(const Win32QuitRequests&) = delete;
  ~Win32QuitRequests();

  // Signalled while a request is waiting.
  [[nodiscard]] HANDLE Event() const;
  // True once for each time requests came; clears them.
  bool Take();
};
