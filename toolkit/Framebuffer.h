#pragma once
// The pixels of one top-level window's client area, 0x00RRGGBB per pixel.
#include <cstdint>
#include <vector>

#include "Types.h"

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height, TColor fill = 0)
      : width_(width), height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] TRect Bounds() const { return {0, 0, width_, height_}; }

  [[nodiscard]] TColor At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, TColor c) { pixels_[Index(x, y)] = c; }
  [[nodiscard]] const TColor* Row(int y) const { return pixels_.data() + Index(0, y); }
  TColor* Row(int y) { return pixels_.data() + Index(0, y); }

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<TColor> pixels_;
};
