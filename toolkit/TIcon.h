#pragma once
// A program icon, decoded once from an .ico file with one 16-colour image and
// its transparency mask.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TIcon {
 public:
  TIcon() = default;
  // Throws EReadError naming `what` when the data is no such icon.
  static TIcon FromIco(std::span<const std::uint8_t> file, const std::string& what);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] bool Empty() const { return pixels_.empty(); }
  // 0xAARRGGBB, top row first; alpha 0 where the mask makes it transparent.
  [[nodiscard]] const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};
