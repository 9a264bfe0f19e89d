#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The raw events the compositor's events turned into, waiting for the loop.
#include <deque>

#include "toolkit/loop/WindowSystem.h"

class WaylandEventQueue {
 public:
  void Push(const RawEvent& event);
  [[nodiscard]] bool Empty() const { return events_.empty(); }
  // The oldest event, taken out; the queue must not be empty.
  RawEvent Pop();
  // Drops the events of a window that is gone.
  void DropWindow(WindowId window);
  // Drops the window's Rescale events the loop has not taken.
  void DropRescales(WindowId window);

 private:
  std::deque<RawEvent> events_;
};
