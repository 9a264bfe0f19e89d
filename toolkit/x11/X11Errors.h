#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// Xlib's default error handler ends the program on any protocol error. SDL
// 2.26 sends events to windows that may be gone by the time the server sees
// them (clipboard answers, and wake-ups it sends over a second connection);
// those errors are harmless. So are those about a window of the program's own
// that another program destroyed: every request on it fails from then on.

// Drops BadWindow errors of XSendEvent and XChangeProperty, and BadWindow and
// BadDrawable errors about the windows named to ForgiveErrorsAboutWindow, and
// passes every other error on to Xlib's default handler. Called before SDL
// starts, so that SDL chains its own handler to this one and puts this one
// back when it quits.
void IgnoreErrorsAboutVanishedWindows();

// Counts X window `window` (an XID) as one of the program's own: an error
// saying it is no window can then only mean it is gone, and is dropped. Xlib
// never hands out the id again, so it stays counted. Main thread only.
void ForgiveErrorsAboutWindow(unsigned long window);
