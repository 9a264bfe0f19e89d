#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// A window of the program's that another X client destroyed (xdotool
// windowclose, say): how the backend hears of it, and readying it to be
// destroyed by the program too. (X11Errors.h keeps Xlib's error reports about
// it quiet.)
#include <optional>

#include "toolkit/x11/X11Handle.h"

// The X window whose destruction `event` reports; nothing for any other
// event. The server reports it of windows that select StructureNotifyMask.
std::optional<unsigned long> X11DestroyedWindow(const _XEvent& event);

// Puts a report that `window` was unmapped in Xlib's queue, as the server
// would send it, for a wait on it to find at once: the server never reports
// that of a window that is gone.
void QueueX11UnmapNotice(const X11Handle& window);
