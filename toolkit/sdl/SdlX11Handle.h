#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The Xlib display and window behind an SDL window, and the X event in one
// of SDL's window system messages, for the X11 code of toolkit/x11, which
// knows nothing of SDL. (SDL's header for them brings Xlib's, whose macros
// would clash with the toolkit's names: it stays in this file's source.)
#include <SDL.h>

#include <optional>

#include "toolkit/x11/X11Handle.h"

struct SDL_SysWMmsg;

class SdlX11Handle {
 public:
  // Asks SDL each time; nothing when the window is not on the X11 video driver.
  static std::optional<X11Handle> Of(SDL_Window* window);
  // X's own event in `message`; nothing when it comes from another subsystem.
  static const _XEvent* EventOf(const SDL_SysWMmsg& message);
};
