#pragma once
// Xlib's default error handler ends the program on any protocol error. SDL
// 2.26 sends events (clipboard answers, focus messages) to windows that may
// be gone by the time the server sees them; those errors are harmless.

// Drops BadWindow errors of XSendEvent and XChangeProperty and passes every
// other error on to the handler installed before.
void IgnoreErrorsAboutVanishedWindows();
