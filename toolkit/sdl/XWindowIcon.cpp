#include "XWindowIcon.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

void SetXWindowIconSizes(SDL_Window* window, const TIcon& icon) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (icon.Empty() || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // Width, height, then the pixels as 0xAARRGGBB, for each size; Xlib takes
  // 32-bit property items as longs.
  std::vector<unsigned long> items;
  for (const ArgbPicture& size : icon.Sizes()) {
    items.push_back(static_cast<unsigned long>(size.Width));
    items.push_back(static_cast<unsigned long>(size.Height));
    items.insert(items.end(), size.Pixels.begin(), size.Pixels.end());
  }
  Display* display = info.info.x11.display;
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  XFlush(display);
}
