#pragma once
// Xlib's default error handler ends the program on any protocol error. SDL
// 2.26 sends events (clipboard answers, focus messages) to windows that may
// be gone by the time the server sees them; those errors are harmless.
struct SDL_Window;

// Drops BadWindow errors of XSendEvent and XChangeProperty and passes every
// other error on to the handler installed before.
void IgnoreErrorsAboutVanishedWindows();
// Notes the X connection behind `window`, for SettleXRequests.
void RememberXConnection(SDL_Window* window);
// Waits until the X server has handled every request sent so far, so that
// their errors reach the handler above and not the default one that SDL puts
// back when it shuts down.
void SettleXRequests();
