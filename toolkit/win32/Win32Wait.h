#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// The wait for the next event: a request to quit from the console first,
// then an event waiting, else asleep until a message or a quit request
// arrives or the deadline passes.
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/win32/Win32Input.h"
#include "toolkit/win32/Win32QuitRequests.h"

class Win32Wait {
 public:
  // Watches the console's quit requests from now on; throws
  // EWindowSystemError when it cannot.
  Win32Wait() = default;

  // The next event of `input`, or nothing once the deadline has passed.
  std::optional<RawEvent> Next(Win32Input& input, std::optional<Millis> deadline);

 private:
  Win32QuitRequests quitRequests_;
};
