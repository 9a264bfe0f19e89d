#pragma once
// A picture in memory: one built into the program, converted to the
// framebuffer's format when the program was built and referred to where it
// lies (or, where it was packed, unpacked once when the bitmap is made), or one
// made at run time (decoded from a 24-bit BMP file, or from pixels). What the
// bitmap holds, its copies share.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/base/Types.h"
#include "toolkit/graphics/PixelRun.h"

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, std::vector<TColor> pixels);
  TBitmap(const TBitmap&) = default;
  TBitmap& operator=(const TBitmap&) = default;
  // A bitmap moved from is empty.
  TBitmap(TBitmap&& other) noexcept;
  TBitmap& operator=(TBitmap&& other) noexcept;
  ~TBitmap() = default;

  // Throws EReadError naming `what` when the data is no 24-bit BMP.
  static TBitmap FromBmp(std::span<const std::uint8_t> file, const std::string& what);
  // The picture built in under `name` (FindPicture in Resources.h), neither
  // decoded nor copied (packed pixels are unpacked). Throws EResNotFound when
  // there is none.
  static TBitmap FromResource(const std::string& name);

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

  using Run = PixelRun;
  // The runs of a row, left to right, so that drawing transparently copies
  // runs instead of testing pixels. A built-in picture's were worked out when
  // the program was built; other pictures' are, for all rows, at the first call.
  [[nodiscard]] std::span<const Run> Runs(int y) const {
    if (rowRuns_.empty()) FindRuns();
    const auto row = static_cast<std::size_t>(y);
    return {runs_.data() + rowRuns_[row], rowRuns_[row + 1] - rowRuns_[row]};
  }

 private:
  struct RunStore;
  // Works out the runs of every row, once.
  void FindRuns() const;

  int width_ = 0;
  int height_ = 0;
  std::span<const TColor> pixels_;  // top row first, in pixelStore_
  std::shared_ptr<const void> pixelStore_;
  mutable std::span<const Run> runs_;
  // Where each row's runs start in runs_, one more at the end; empty until known.
  mutable std::span<const std::uint32_t> rowRuns_;
  mutable std::shared_ptr<const RunStore> runStore_;  // runs worked out at run time
};
