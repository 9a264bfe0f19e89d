#include "toolkit/sdl/X11WindowGone.h"

#include <SDL_syswm.h>

#include <optional>

#include "toolkit/sdl/X11Handle.h"
#include "toolkit/sdl/XErrors.h"

void ForgiveErrorsOnceGone(SDL_Window* window) {
  if (const std::optional<X11Handle> x = X11HandleOf(window)) ForgiveErrorsAboutWindow(x->window);
}

void ReceiveX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

bool IsX11DestroyOf(const SDL_SysWMmsg& message, SDL_Window* window) {
  // SDL selects StructureNotifyMask on its windows, so the server reports
  // their destruction; SDL itself does nothing with the report.
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != DestroyNotify) return false;
  const std::optional<X11Handle> x = X11HandleOf(window);
  return x && message.msg.x11.event.xdestroywindow.window == x->window;
}

void ReadyGoneWindowForDestroy(SDL_Window* window) {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) return;
  const std::optional<X11Handle> x = X11HandleOf(window);
  if (!x) return;
  XEvent unmapped{};
  unmapped.xunmap = XUnmapEvent{.type = UnmapNotify,
                                .serial = 0,
                                .send_event = False,
                                .display = x->display,
                                .event = x->window,
                                .window = x->window,
                                .from_configure = False};
  // Left over where SDL does not wait, it reaches SDL as the event of a window
  // it no longer knows, which it skips.
  XPutBackEvent(x->display, &unmapped);
}
