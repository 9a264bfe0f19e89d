/*
 * Reads the monotonic clock and gives whole milliseconds, dropping the rest.
 */
#include "toolkit/wayland/WaylandClock.h"

#include <time.h>

Millis WaylandClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return Millis{static_cast<Millis::rep>(now.tv_sec) * 1000 + now.tv_nsec / 1000000};
}
