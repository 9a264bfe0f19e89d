/*
 * Both functions reach X11 data through SDL's window system structures, and read the x11 member of
 * their union only once the subsystem tag says X11.
 */
#include "toolkit/sdl/SdlX11Handle.h"

#include <SDL_syswm.h>

std::optional<X11Handle> SdlX11Handle::Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Handle{info.info.x11.display, info.info.x11.window};
}

const _XEvent* SdlX11Handle::EventOf(const SDL_SysWMmsg& message) {
  return message.subsystem == SDL_SYSWM_X11 ? &message.msg.x11.event : nullptr;
}
