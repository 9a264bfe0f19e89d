#include "toolkit/x11/X11KeyRelease.h"

#include <X11/Xlib.h>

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

void SkipKeyReleaseScan(const X11Handle& window) {
  // Xlib asks the newest filter first: registered again, this one leads.
  _XUnregisterFilter(window.display, window.window, Filtered, nullptr);
  _XRegisterFilterByType(window.display, window.window, KeyRelease, KeyRelease, Filtered, nullptr);
}
