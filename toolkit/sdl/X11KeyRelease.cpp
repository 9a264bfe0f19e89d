#include "toolkit/sdl/X11KeyRelease.h"

#include "toolkit/sdl/X11Handle.h"

// Xlib's event filters, as input methods use them; exported by libX11 but
// declared in no public header.
using XEventFilter = Bool (*)(Display*, Window, XEvent*, XPointer);
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): Xlib's own name
extern "C" void _XRegisterFilterByType(Display*, Window, int, int, XEventFilter, XPointer);
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): Xlib's own name
extern "C" void _XUnregisterFilter(Display*, Window, XEventFilter, XPointer);

namespace {
Bool Filtered(Display* /*display*/, Window /*window*/, XEvent* /*event*/, XPointer /*data*/) { return True; }
}  // namespace

void SkipKeyReleaseScan(SDL_Window* window) {
  const std::optional<X11Handle> x = X11HandleOf(window);
  if (!x) return;
  // Xlib asks the newest filter first: registered again, this one leads.
  _XUnregisterFilter(x->display, x->window, Filtered, nullptr);
  _XRegisterFilterByType(x->display, x->window, KeyRelease, KeyRelease, Filtered, nullptr);
}
