#include "XErrors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {
XErrorHandler previous = nullptr;
Display* connection = nullptr;

int Handle(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow &&
      (error->request_code == X_SendEvent || error->request_code == X_ChangeProperty))
    return 0;
  return previous != nullptr ? previous(display, error) : 0;
}
}  // namespace

void IgnoreErrorsAboutVanishedWindows() {
  XErrorHandler before = XSetErrorHandler(Handle);
  if (before != Handle) previous = before;
}

void RememberXConnection(SDL_Window* window) {
  if (connection != nullptr || previous == nullptr) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
    connection = info.info.x11.display;
}

void SettleXRequests() {
  if (connection != nullptr) XSync(connection, False);
  connection = nullptr;
}
