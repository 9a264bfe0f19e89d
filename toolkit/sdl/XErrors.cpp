/*
 * Installs a process-wide Xlib error handler that swallows BadWindow from two request types.
 */
#include "toolkit/sdl/XErrors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {
XErrorHandler previous = nullptr;

int Handle(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow &&
      (error->request_code == X_SendEvent || error->request_code == X_ChangeProperty))
    return 0;
  return previous != nullptr ? previous(display, error) : 0;
}
}  // namespace

void IgnoreErrorsAboutVanishedWindows() {
  XErrorHandler before = XSetErrorHandler(Handle);
  // A repeated call gets Handle itself back; storing that would make Handle call itself without
  // end.
  if (before != Handle) previous = before;
}
