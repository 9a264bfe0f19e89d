// Sends key presses through the X server as fast as it takes them: N pairs
// of Right and Left (press and release each) to the focused window, then
// waits until the server has them all. Usage: key_burst PAIRS
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PAIRS\n", argv[0]);
    return 2;
  }
  const long pairs = std::strtol(argv[1], nullptr, 10);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("key_burst: cannot open the display\n", stderr);
    return 1;
  }
  const KeyCode right = XKeysymToKeycode(display, XK_Right);
  const KeyCode left = XKeysymToKeycode(display, XK_Left);
  for (long i = 0; i < pairs; ++i) {
    for (const KeyCode key : {right, left}) {
      XTestFakeKeyEvent(display, key, True, CurrentTime);
      XTestFakeKeyEvent(display, key, False, CurrentTime);
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
