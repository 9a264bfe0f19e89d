#include "toolkit/x11/X11WindowGone.h"

#include <X11/Xlib.h>

std::optional<unsigned long> X11DestroyedWindow(const XEvent& event) {
  if (event.type != DestroyNotify) return std::nullopt;
  return event.xdestroywindow.window;
}

void QueueX11UnmapNotice(const X11Handle& window) {
  XEvent unmapped{};
  unmapped.xunmap = XUnmapEvent{.type = UnmapNotify,
                                .serial = 0,
                                .send_event = False,
                                .display = window.display,
                                .event = window.window,
                                .window = window.window,
                                .from_configure = False};
  // Left over where nothing waits for it, it reaches the window's reader as
  // the event of a window it no longer knows, which it skips.
  XPutBackEvent(window.display, &unmapped);
}
