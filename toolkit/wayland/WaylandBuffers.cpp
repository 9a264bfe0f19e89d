/*
 * Copies a window's framebuffer into shared memory buffers for the compositor. Prepare records the
 * changed rectangles against every buffer, gets a free one of the right size through Free, copies
 * its stale parts and returns its proxy; the caller attaches that and reports it with Attached.
 * The compositor's release event then clears Held and makes the buffer free again, so these events
 * must be dispatched, or each frame presented needs yet another buffer.
 */
#include "toolkit/wayland/WaylandBuffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "toolkit/base/Exceptions.h"

namespace {
// More stale rectangles than this are merged into the one that bounds them.
constexpr std::size_t kMostStale = 32;
}  // namespace

struct WaylandBuffers::Buffer {
  wl_buffer* Proxy = nullptr;
  TColor* Memory = nullptr;
  std::size_t Bytes = 0;
  TPoint Size;
  bool Held = false;  // by the compositor, until it releases it
  // What changed in the framebuffer since this buffer was last brought up to date.
  std::vector<TRect> Stale;

  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  ~Buffer() {
    if (Proxy != nullptr) wl_buffer_destroy(Proxy);
    if (Memory != nullptr) munmap(Memory, Bytes);
  }
};

namespace {
void Released(void* data, wl_buffer* /*buffer*/) { static_cast<WaylandBuffers::Buffer*>(data)->Held = false; }
const wl_buffer_listener kBufferListener{.release = Released};
}  // namespace

WaylandBuffers::WaylandBuffers(wl_shm* shm, TPoint size) : shm_(shm) { buffers_.push_back(Make(size)); }

WaylandBuffers::~WaylandBuffers() = default;

std::unique_ptr<WaylandBuffers::Buffer> WaylandBuffers::Make(TPoint size) {
  auto buffer = std::make_unique<Buffer>();
  // mmap refuses a length of zero, so each side is at least one pixel.
  buffer->Size = {std::max(1, size.X), std::max(1, size.Y)};
  const std::size_t stride = static_cast<std::size_t>(buffer->Size.X) * sizeof(TColor);
  buffer->Bytes = stride * static_cast<std::size_t>(buffer->Size.Y);
  const auto failed = [&](const char* what) {
    return EWindowSystemError(std::string("Cannot draw into a window: no shared memory for its pixels (") +
                              what + ": " + std::strerror(errno) + ")");
  };
  const int fd = memfd_create("kunoferch-window", MFD_CLOEXEC);
  if (fd < 0) throw failed("memfd_create");
  if (ftruncate(fd, static_cast<off_t>(buffer->Bytes)) != 0) {
    // close may overwrite errno, which failed reads for its message.
    const int error = errno;
    close(fd);
    errno = error;
    throw failed("ftruncate");
  }
  void* memory = mmap(nullptr, buffer->Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    const int error = errno;
    close(fd);
    errno = error;
    throw failed("mmap");
  }
  buffer->Memory = static_cast<TColor*>(memory);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(buffer->Bytes));
  buffer->Proxy = wl_shm_pool_create_buffer(pool, 0, buffer->Size.X, buffer->Size.Y,
                                            static_cast<std::int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
  // The wl_buffer keeps the pool's memory alive for the compositor, and the mapping outlives the
  // descriptor, so both can go here.
  wl_shm_pool_destroy(pool);
  close(fd);
  // The listener keeps the raw address, which stays valid while buffers_ grows because each Buffer
  // is owned by a unique_ptr.
  wl_buffer_add_listener(buffer->Proxy, &kBufferListener, buffer.get());
  // A new buffer holds nothing yet.
  buffer->Stale.push_back({0, 0, buffer->Size.X, buffer->Size.Y});
  return buffer;
}

WaylandBuffers::Buffer* WaylandBuffers::Free(TPoint size) {
  // Buffers of another size go once the compositor lets go of them.
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
    return !b->Held && (b->Size.X != size.X || b->Size.Y != size.Y);
  });
  for (auto& buffer : buffers_)
    if (!buffer->Held) return buffer.get();
  try {
    buffers_.push_back(Make(size));
  } catch (const EWindowSystemError&) {
    return nullptr;
  }
  return buffers_.back().get();
}

wl_buffer* WaylandBuffers::Prepare(const Framebuffer& pixels, std::span<const TRect> rects) {
  const TPoint size{pixels.DeviceWidth(), pixels.DeviceHeight()};
  const TRect bounds = pixels.DeviceBounds();
  // Held buffers collect the rectangles too, or they would show old pixels when next used.
  for (auto& buffer : buffers_) {
    for (const TRect& r : rects) buffer->Stale.push_back(r.Intersect(bounds));
    if (buffer->Stale.size() > kMostStale) {
      TRect all = buffer->Stale.front();
      for (const TRect& r : buffer->Stale)
        all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
               std::max(all.Bottom, r.Bottom)};
      buffer->Stale.assign(1, all);
    }
  }
  Buffer* buffer = size.X > 0 && size.Y > 0 ? Free(size) : nullptr;
  // The rectangles stay recorded on failure, so a later call still copies them.
  if (buffer == nullptr) return nullptr;
  for (const TRect& stale : buffer->Stale) {
    // Clipped again because the framebuffer may have changed size since the rectangle was
    // recorded.
    const TRect r = stale.Intersect(bounds);
    if (r.IsEmpty()) continue;
    const auto width = static_cast<std::size_t>(r.Right - r.Left) * sizeof(TColor);
    // Memory points to TColor, so offsets count pixels: in a buffer 100 wide, row 2 with Left 5
    // starts at pixel 205.
    for (auto y = r.Top; y < r.Bottom; ++y)
      std::memcpy(buffer->Memory + y * size.X + r.Left, pixels.Row(static_cast<int>(y)) + r.Left, width);
  }
  buffer->Stale.clear();
  return buffer->Proxy;
}

void WaylandBuffers::Attached(wl_buffer* proxy) {
  for (auto& buffer : buffers_)
    if (buffer->Proxy == proxy) buffer->Held = true;
}
