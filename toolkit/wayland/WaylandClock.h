#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The backend's clock: the times of input events and of the waits' deadlines.
#include "toolkit/base/Types.h"

class WaylandClock {
 public:
  // Milliseconds of the monotonic clock.
  static Millis Now();
};
