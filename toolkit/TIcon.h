#pragma once
// A program icon: one picture per size. The first is decoded from an .ico
// file with one 16-colour image and its transparency mask; PNG pictures add
// further sizes, as desktops show icons at many sizes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ArgbPicture.h"

class TIcon {
 public:
  TIcon() = default;
  // Throws EReadError naming `what` when the data is no such icon.
  static TIcon FromIco(std::span<const std::uint8_t> file, const std::string& what);
  // Adds the picture of a PNG file as a further size; a size the icon has
  // already keeps its picture. Throws EReadError naming `what` when the data
  // is no square PNG picture.
  void AddPng(std::span<const std::uint8_t> file, const std::string& what);

  // The main picture: the first one the icon got.
  [[nodiscard]] int Width() const { return Empty() ? 0 : sizes_.front().Width; }
  [[nodiscard]] int Height() const { return Empty() ? 0 : sizes_.front().Height; }
  [[nodiscard]] bool Empty() const { return sizes_.empty(); }
  // 0xAARRGGBB, top row first; alpha 0 where the mask makes it transparent.
  [[nodiscard]] const std::vector<std::uint32_t>& Pixels() const;
  // Every size, the main picture first.
  [[nodiscard]] const std::vector<ArgbPicture>& Sizes() const { return sizes_; }

 private:
  std::vector<ArgbPicture> sizes_;
};
