#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// A window's pixels in shared memory the compositor reads: two buffers (a
// third only while the compositor holds both), so that the one it holds is
// never written. Each buffer remembers what changed since it was last
// brought up to date; presenting copies that from the framebuffer into a
// free buffer and hands it over with the changed rectangles as damage.
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "toolkit/graphics/Framebuffer.h"

struct wl_buffer;
struct wl_shm;
struct wl_surface;

class WaylandBuffers {
 public:
  // Makes the first buffer, `size` device pixels; throws EWindowSystemError
  // saying why when there is no shared memory for it.
  WaylandBuffers(wl_shm* shm, TPoint size);
  WaylandBuffers(const WaylandBuffers&) = delete;
  WaylandBuffers& operator=(const WaylandBuffers&) = delete;
  ~WaylandBuffers();

  // Brings a buffer the compositor does not hold up to `pixels` and
  // returns it, `rects` (device pixels) being what changed since the last
  // call; nothing when no memory can be had for one. The buffer is the
  // compositor's from when it is attached until it releases it.
  wl_buffer* Prepare(const Framebuffer& pixels, std::span<const TRect> rects);
  // Marks the buffer Prepare returned as held by the compositor.
  void Attached(wl_buffer* proxy);

  // One buffer and its memory (WaylandBuffers.cpp).
  struct Buffer;

 private:
  // A buffer of `size`; throws EWindowSystemError when none can be made.
  std::unique_ptr<Buffer> Make(TPoint size);
  // A free buffer of `size`, made where there is none; null when none can be.
  Buffer* Free(TPoint size);

  wl_shm* shm_;
  std::vector<std::unique_ptr<Buffer>> buffers_;
};
