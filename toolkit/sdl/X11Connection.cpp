#include "X11Connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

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

