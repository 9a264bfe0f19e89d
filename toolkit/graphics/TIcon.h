#pragma once
// A program icon: one picture per size. The program's own come converted
// when it was built (FromResources); at run time the first can be decoded
// from an .ico file with one 16-colour image and its transparency mask, and
// PNG pictures add further sizes, as desktops show icons at many sizes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/graphics/ArgbPicture.h"

// One size of an icon: 0xAARRGGBB, top row first; alpha 0 is transparent.
// The pixels lie in the program, or in the icon holding them.
struct IconSize {
  int Width = 0;
  int Height = 0;
  std::span<const std::uint32_t> Pixels;
};

class TIcon {
 public:
  TIcon() = default;
  // The icon built in under `name` with the further sizes built in as
  // `name`_<size>, referred to where they lie, neither decoded nor copied;
  // empty when there is none.
  static TIcon FromResources(const std::string& name);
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
  [[nodiscard]] std::span<const std::uint32_t> Pixels() const;
  // Every size, the main picture first.
  [[nodiscard]] const std::vector<IconSize>& Sizes() const { return sizes_; }

 private:
  // Adds a size unless the icon has one as large.
  void Add(const IconSize& size);
  // Keeps a picture made at run time, shared by the icon's copies.
  void Hold(ArgbPicture picture);

  std::vector<IconSize> sizes_;
  std::vector<std::shared_ptr<const std::vector<std::uint32_t>>> held_;
};
