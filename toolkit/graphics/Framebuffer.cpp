/*
 * Manages where a framebuffer's pixels live. data_ points either into own_ or into memory the
 * window system handed out, and pitch_ gives the row distance for whichever it is. Copying always
 * ends in own_ with tightly packed rows, while moving passes the pointer on and leaves the source
 * empty.
 */
#include "toolkit/graphics/Framebuffer.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {
std::size_t Area(int width, int height, int scale) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
         static_cast<std::size_t>(scale) * static_cast<std::size_t>(scale);
}
}  // namespace

// The initialisers depend on the order of the fields: data_ needs own_ filled, and DeviceWidth()
// needs width_ and scale_.
Framebuffer::Framebuffer(int width, int height, TColor fill, int scale)
    : width_(width),
      height_(height),
      scale_(scale),
      own_(Area(width, height, scale), fill),
      data_(own_.data()),
      pitch_(static_cast<std::size_t>(DeviceWidth())) {}

Framebuffer::Framebuffer(int width, int height, int scale, PixelMemory memory)
    : width_(width), height_(height), scale_(scale), data_(memory.Pixels), pitch_(memory.Pitch) {}

Framebuffer::Framebuffer(const Framebuffer& other)
    : width_(other.width_), height_(other.height_), scale_(other.scale_) {
  CopyPixelsOf(other);
}

Framebuffer& Framebuffer::operator=(const Framebuffer& other) {
  if (this != &other) {
    // Copying first means that a failed allocation leaves this framebuffer as it was.
    Framebuffer copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Framebuffer::Framebuffer(Framebuffer&& other) noexcept { *this = std::move(other); }

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    scale_ = std::exchange(other.scale_, 1);
    // A moved vector keeps its buffer, so the data_ taken over next still points at the same
    // pixels.
    own_ = std::move(other.own_);
    data_ = std::exchange(other.data_, nullptr);
    pitch_ = std::exchange(other.pitch_, 0);
    other.own_.clear();
    other.data_ = other.own_.data();
  }
  return *this;
}

// Copies the other's pixels, row by row, into memory of this one's own.
void Framebuffer::CopyPixelsOf(const Framebuffer& other) {
  const auto width = static_cast<std::size_t>(other.DeviceWidth());
  own_.resize(width * static_cast<std::size_t>(other.DeviceHeight()));
  for (int y = 0; y < other.DeviceHeight(); ++y)
    std::copy_n(other.Row(y), width, own_.data() + static_cast<std::size_t>(y) * width);
  data_ = own_.data();
  pitch_ = width;
}

void Framebuffer::MoveToOwnMemory() noexcept {
  if (InOwnMemory()) return;
  try {
    // Reads the window system's memory, which must therefore still be mapped during this call.
    Framebuffer copy(*this);
    *this = std::move(copy);
  } catch (const std::bad_alloc&) {
    *this = Framebuffer();
  }
}
