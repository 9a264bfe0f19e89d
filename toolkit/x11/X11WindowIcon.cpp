#include "toolkit/x11/X11WindowIcon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {
// The pixels are read once, to be sent: the kernel may take back the whole
// pages they fill (a third of a megabyte of the program's own, for the
// built-in sizes). Only a hint, so pixels read again are still there.
void MayDropPages(std::span<const std::uint32_t> pixels) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = (reinterpret_cast<std::uintptr_t>(pixels.data()) + page - 1) / page * page;
  const auto end = reinterpret_cast<std::uintptr_t>(pixels.data() + pixels.size()) / page * page;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): madvise takes the page's address
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_PAGEOUT);
}
}  // namespace

void SetX11IconSizes(const X11Handle& window, const TIcon& icon) {
  if (icon.Empty()) return;
  // Width, height, then the pixels as 0xAARRGGBB, for each size; Xlib takes
  // 32-bit property items as longs.
  std::size_t count = 0;
  for (const IconSize& size : icon.Sizes()) count += 2 + size.Pixels.size();
  std::vector<unsigned long> items(count);
  unsigned long* item = items.data();
  for (const IconSize& size : icon.Sizes()) {
    *item++ = static_cast<unsigned long>(size.Width);
    *item++ = static_cast<unsigned long>(size.Height);
    for (const std::uint32_t pixel : size.Pixels) *item++ = pixel;
  }
  XChangeProperty(window.display, window.window, XInternAtom(window.display, "_NET_WM_ICON", False),
                  XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
  XFlush(window.display);
  for (const IconSize& size : icon.Sizes()) MayDropPages(size.Pixels);
}
