#include "X11Connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>

std::optional<X11Connection> X11Connection::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Connection(info.info.x11.display);
}

int X11Connection::Fd() const { return ConnectionNumber(static_cast<Display*>(display_)); }

bool X11Connection::HasQueuedEvents() const {
  return XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0;
}

static_assert(sizeof(XEvent) == sizeof(std::array<long, 24>));

void X11Backlog::TakeFrom(const X11Connection& display) {
  auto* x = static_cast<Display*>(display.display_);
  while (XEventsQueued(x, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(x, &event);
    StoredEvent& stored = events_.emplace_back();
    std::memcpy(stored.data(), &event, sizeof event);
  }
}

void X11Backlog::GiveBack(const X11Connection& display, std::size_t count) {
  auto* x = static_cast<Display*>(display.display_);
  count = std::min(count, events_.size());
  // Each event goes back in front of the ones before it: the last one first.
  for (std::size_t i = count; i-- > 0;) {
    XEvent event;
    std::memcpy(&event, events_[i].data(), sizeof event);
    XPutBackEvent(x, &event);
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(count));
}
