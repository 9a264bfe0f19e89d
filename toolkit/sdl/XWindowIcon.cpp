/*
 * Flattens an icon's sizes into one array and replaces the window's _NET_WM_ICON property with it
 * in a single request.
 */
#include "toolkit/sdl/XWindowIcon.h"

#include <X11/Xatom.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/sdl/X11Handle.h"

bool SetXWindowIconSizes(SDL_Window* window, const TIcon& icon) {
  const std::optional<X11Handle> x = X11HandleOf(window);
  if (!x) return false;
  // An empty icon leaves the property as it was and still counts as done.
  if (icon.Empty()) return true;
  // Width, height, then the pixels as 0xAARRGGBB, for each size; Xlib takes
  // 32-bit property items as longs.
  std::size_t count = 0;
  // Sizes of 16x16 and 32x32 pixels take 2 + 256 + 2 + 1024 = 1284 items.
  for (const IconSize& size : icon.Sizes()) count += 2 + size.Pixels.size();
  std::vector<unsigned long> items(count);
  unsigned long* item = items.data();
  for (const IconSize& size : icon.Sizes()) {
    *item++ = static_cast<unsigned long>(size.Width);
    *item++ = static_cast<unsigned long>(size.Height);
    for (const std::uint32_t pixel : size.Pixels) *item++ = pixel;
  }
  XChangeProperty(x->display, x->window, XInternAtom(x->display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  // Without this the request could wait in Xlib's buffer until something else sends it.
  XFlush(x->display);
  return true;
}
