#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// An Xlib display and one of its windows, named without Xlib's headers so
// that their macros (Expose, None, Bool...) reach no file that only passes
// a window on.

// Xlib's Display is this struct; declared as Xlib declares it.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): Xlib's own name
struct _XDisplay;
// Xlib's XEvent is this union.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): Xlib's own name
union _XEvent;

struct X11Handle {
  _XDisplay* display = nullptr;
  unsigned long window = 0;  // an XID, Xlib's Window
};
