#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The Wayland display connection SDL reads its events from, so that a wait
// can watch it together with other files. Reading and dispatching stay SDL's.
#include <SDL.h>

#include <optional>

struct wl_display;

class WaylandConnection {
 public:
  // The connection of the window's display; nothing on another video driver.
  static std::optional<WaylandConnection> Of(SDL_Window* window);

  [[nodiscard]] int Fd() const;
  // Announces a wait for the connection to become readable; false, with no
  // wait announced, when events have been read already and await dispatch.
  [[nodiscard]] bool BeginWait() const;
  // Ends the wait BeginWait announced without reading: SDL reads when it pumps.
  void EndWait() const;
  // Sends the requests made so far to the compositor.
  void Flush() const;

 private:
  explicit WaylandConnection(wl_display* display) : display_(display) {}
  wl_display* display_;
};
