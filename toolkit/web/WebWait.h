#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// The page's clock, and the wait that hands the thread back to the page
// (Asyncify unwinds the program's stack and rewinds it when the page
// resumes it) until input comes or the deadline.
#include <optional>

#include "toolkit/base/Types.h"

class WebWait {
 public:
  // Milliseconds since the page loaded.
  [[nodiscard]] static Millis Now();
  // Waits until the page queues input or `deadline` comes (without one, until
  // input); false, without waiting, once the deadline has passed.
  static bool Until(std::optional<Millis> deadline);
};
