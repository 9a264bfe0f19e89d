/*
 * Asks SDL for a window's Xlib handles; the version must be set first, or SDL rejects the query.
 */
#include "toolkit/sdl/X11Handle.h"

#include <SDL_syswm.h>

std::optional<X11Handle> X11HandleOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Handle{info.info.x11.display, info.info.x11.window};
}
