#pragma once
// The pixels of one top-level window's client area, 0x00RRGGBB per pixel.
// The toolkit lays windows out in layout pixels (96 per inch); on a denser
// desktop every layout pixel is a square of Scale() x Scale() device pixels.
// Width, Height and Bounds are in layout pixels; pixel access (At, Set, Row)
// is in device pixels, as the window system shows them.
#include <cstdint>
#include <vector>

#include "Types.h"

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, TColor fill = 0, int scale = 1)
      : width_(width),
        height_(height),
        scale_(scale),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                    static_cast<std::size_t>(scale) * static_cast<std::size_t>(scale),
                fill) {}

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

  [[nodiscard]] TColor At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, TColor c) { pixels_[Index(x, y)] = c; }
  [[nodiscard]] const TColor* Row(int y) const { return pixels_.data() + Index(0, y); }
  TColor* Row(int y) { return pixels_.data() + Index(0, y); }

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(DeviceWidth()) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  std::vector<TColor> pixels_;
};
