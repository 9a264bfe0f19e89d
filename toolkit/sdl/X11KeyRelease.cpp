#include "X11KeyRelease.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

// Xlib's event filters, as input methods use them; exported by libX11 but
// declared in no public header.
using XEventFilter = Bool (*)(Display*, Window, XEvent*, XPointer);
extern "C" void _XRegisterFilterByType(Display*, Window, int, int, XEventFilter, XPointer);
extern "C" void _XUnregisterFilter(Display*, Window, XEventFilter, XPointer);

namespace {
Bool Filtered(Display* /*display*/, Window /*window*/, XEvent* /*event*/, XPointer /*data*/) { return True; }
}  // namespace

void SkipKeyReleaseScan(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  // Xlib asks the newest filter first: registered again, this one leads.
  _XUnregisterFilter(display, xwindow, Filtered, nullptr);
  _XRegisterFilterByType(display, xwindow, KeyRelease, KeyRelease, Filtered, nullptr);
}
