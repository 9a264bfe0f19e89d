#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The X display connection SDL reads its events from, so that a wait can
// watch it together with other files.
#include <SDL.h>

#include <optional>

class X11Connection {
 public:
  // The connection of the window's display; nothing on another video driver.
  static std::optional<X11Connection> Of(SDL_Window* window);

  [[nodiscard]] int Fd() const;
  // True when Xlib holds events it has read but nobody has taken yet: the
  // connection then need not become readable again before they are handled.
  [[nodiscard]] bool HasQueuedEvents() const;
  // Sends the requests Xlib still holds to the server, and reads what has arrived.
  void Flush() const;
  // The sequence number of the last request made on the connection.
  [[nodiscard]] unsigned long LastRequest() const;
  // True once a reply, error or event has come from the server after the last
  // request: every request made so far has then left Xlib's buffer.
  [[nodiscard]] bool LastRequestAnswered() const;

 private:
  explicit X11Connection(void* display) : display_(display) {}
  void* display_;  // the Display, kept opaque so that no Xlib header spreads
};
