#pragma once
// The X display connection SDL reads its events from, so that a wait can
// watch it together with other files.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <deque>
#include <optional>

class X11Connection {
 public:
  friend class X11Backlog;

  // The connection of the window's display; nothing on another video driver.
  static std::optional<X11Connection> Of(SDL_Window* window);

  [[nodiscard]] int Fd() const;
  // True when Xlib holds events it has read but nobody has taken yet: the
  // connection then need not become readable again before they are handled.
  [[nodiscard]] bool HasQueuedEvents() const;

 private:
  explicit X11Connection(void* display) : display_(display) {}
  void* display_;  // the Display, kept opaque so that no Xlib header spreads
};

// Events the display has sent, held out of Xlib's queue and handed back to it
// a few at a time. SDL scans Xlib's whole queue for every key release it
// handles, and reads more from the connection while it scans; a burst of input
// held there would take time growing with the square of its size.
class X11Backlog {
 public:
  // Takes every event read or waiting on the connection out of Xlib's queue.
  void TakeFrom(const X11Connection& display);
  // Puts the next `count` events back at the head of Xlib's queue, in order.
  void GiveBack(const X11Connection& display, std::size_t count);
  [[nodiscard]] bool Empty() const { return events_.empty(); }

 private:
  // An XEvent, kept opaque: 24 longs, as Xlib defines it.
  using StoredEvent = std::array<long, 24>;
  std::deque<StoredEvent> events_;
};
