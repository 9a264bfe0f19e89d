#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// Keeps SDL 2.26 from scanning Xlib's whole event queue for every key release.
// SDL looks behind each key release for a press of the same key (an
// auto-repeat) by scanning every event Xlib holds, and reads more from the
// connection while it scans: a burst of input then takes time that grows with
// the square of its size. The window's key releases are marked as filtered
// instead, as an input method marks the keys it takes, and SDL reports those
// at once without the scan. The server reports auto-repeats as presses alone
// (SDL asks it to), so the scan has nothing to find. An input method puts its
// own filter in front whenever the window gets the focus: call this again
// then.
#include "toolkit/x11/X11Handle.h"

void SkipKeyReleaseScan(const X11Handle& window);
