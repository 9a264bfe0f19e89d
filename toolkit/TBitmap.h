#pragma once
// A picture in memory, decoded once from an uncompressed 24-bit BMP file.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Types.h"

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, std::vector<TColor> pixels);

  // Throws EReadError naming `what` when the data is no 24-bit BMP.
  static TBitmap FromBmp(std::span<const std::uint8_t> file, const std::string& what);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }
  [[nodiscard]] TColor Pixel(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
  }
  [[nodiscard]] const TColor* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  // The colour of the bottom-left pixel, left out when drawn transparently.
  [[nodiscard]] TColor KeyColor() const { return Pixel(0, height_ - 1); }

  // A stretch of one row holding no key colour: columns [Begin, End).
  struct Run {
    int Begin;
    int End;
  };
  // The runs of a row, left to right; worked out for all rows at the first
  // call, so that drawing transparently copies runs instead of testing pixels.
  [[nodiscard]] std::span<const Run> Runs(int y) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<TColor> pixels_;  // top row first
  mutable std::vector<Run> runs_;
  mutable std::vector<std::size_t> rowRuns_;  // where each row's runs start in runs_, one more at the end
};
