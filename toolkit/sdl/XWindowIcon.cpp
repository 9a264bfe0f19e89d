#include "toolkit/sdl/XWindowIcon.h"

#include <X11/Xatom.h>

#include <vector>

#include "toolkit/sdl/X11Handle.h"

void SetXWindowIconSizes(SDL_Window* window, const TIcon& icon) {
  if (icon.Empty()) return;
  const std::optional<X11Handle> x = X11HandleOf(window);
  if (!x) return;
  // Width, height, then the pixels as 0xAARRGGBB, for each size; Xlib takes
  // 32-bit property items as longs.
  std::vector<unsigned long> items;
  for (const IconSize& size : icon.Sizes()) {
    items.push_back(static_cast<unsigned long>(size.Width));
    items.push_back(static_cast<unsigned long>(size.Height));
    items.insert(items.end(), size.Pixels.begin(), size.Pixels.end());
  }
  XChangeProperty(x->display, x->window, XInternAtom(x->display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  XFlush(x->display);
}
