/*
 * Holds raw events in arrival order, appending at the back and taking from the front, while the
 * drops erase matching events anywhere and leave the others' order alone.
 */
#include "toolkit/wayland/WaylandEventQueue.h"

void WaylandEventQueue::Push(const RawEvent& event) { events_.push_back(event); }

RawEvent WaylandEventQueue::Pop() {
  const RawEvent event = events_.front();
  events_.pop_front();
  return event;
}

void WaylandEventQueue::DropWindow(WindowId window) {
  std::erase_if(events_, [&](const RawEvent& e) { return e.Window == window; });
}

void WaylandEventQueue::DropRescales(WindowId window) {
  std::erase_if(events_,
                [&](const RawEvent& e) { return e.kind == RawEvent::Kind::Rescale && e.Window == window; });
}
