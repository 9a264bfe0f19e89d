#pragma once
// The pixels of one top-level window's client area, 0x00RRGGBB per pixel.
// The toolkit lays windows out in layout pixels (96 per inch); on a denser
// desktop every layout pixel is a square of Scale() x Scale() device pixels.
// Width, Height and Bounds are in layout pixels; pixel access (At, Set, Row)
// is in device pixels, as the window system shows them.
// The pixels live in memory of the framebuffer's own or, where the window
// system shows a window straight from memory it hands out, in that memory,
// so presenting copies nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/base/Types.h"

// Memory a window system shows from: rows Pitch pixels apart.
struct PixelMemory {
  TColor* Pixels = nullptr;
  std::size_t Pitch = 0;
};

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, TColor fill = 0, int scale = 1);
  // In the window system's memory, which must hold the device size; its
  // pixels are what that memory holds until they are painted.
  Framebuffer(int width, int height, int scale, PixelMemory memory);
  // A copy holds its pixels in memory of its own.
  Framebuffer(const Framebuffer& other);
  Framebuffer& operator=(const Framebuffer& other);
  Framebuffer(Framebuffer&& other) noexcept;
  Framebuffer& operator=(Framebuffer&& other) noexcept;
  ~Framebuffer() = default;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] TRect Bounds() const { return {0, 0, width_, height_}; }
  [[nodiscard]] int Scale() const { return scale_; }

  [[nodiscard]] int DeviceWidth() const { return width_ * scale_; }
  [[nodiscard]] int DeviceHeight() const { return height_ * scale_; }
  [[nodiscard]] TRect DeviceBounds() const { return {0, 0, DeviceWidth(), DeviceHeight()}; }
  // The device pixels of a rectangle given in layout pixels.
  [[nodiscard]] TRect ToDevice(const TRect& r) const {
    return {r.Left * scale_, r.Top * scale_, r.Right * scale_, r.Bottom * scale_};
  }

  [[nodiscard]] TColor At(int x, int y) const { return data_[Index(x, y)]; }
  void Set(int x, int y, TColor c) { data_[Index(x, y)] = c; }
  [[nodiscard]] const TColor* Row(int y) const { return data_ + Index(0, y); }
  TColor* Row(int y) { return data_ + Index(0, y); }
  // Pixels from one row to the next.
  [[nodiscard]] std::size_t Pitch() const { return pitch_; }

  [[nodiscard]] bool InOwnMemory() const { return data_ == own_.data(); }
  // Copies the pixels into memory of its own, before the window system's
  // memory goes away. Where that memory cannot be had, the framebuffer is
  // left empty.
  void MoveToOwnMemory() noexcept;

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * pitch_ + static_cast<std::size_t>(x);
  }
  void CopyPixelsOf(const Framebuffer& other);

  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  std::vector<TColor> own_;
  TColor* data_ = own_.data();
  std::size_t pitch_ = 0;
};
