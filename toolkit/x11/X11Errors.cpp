#include "toolkit/x11/X11Errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <vector>

namespace {
XErrorHandler previous = nullptr;
// The program's own X windows; a few per message box shown.
std::vector<XID> own;

bool IsOwnWindow(XID resource) { return std::find(own.begin(), own.end(), resource) != own.end(); }

int Handle(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow &&
      (error->request_code == X_SendEvent || error->request_code == X_ChangeProperty))
    return 0;
  // Whatever the request (core or an extension's, such as XInput's grabs).
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && IsOwnWindow(error->resourceid))
    return 0;
  return previous != nullptr ? previous(display, error) : 0;
}
}  // namespace

void IgnoreErrorsAboutVanishedWindows() {
  XErrorHandler before = XSetErrorHandler(Handle);
  if (before != Handle) previous = before;
}

void ForgiveErrorsAboutWindow(unsigned long window) {
  if (!IsOwnWindow(window)) own.push_back(window);
}
