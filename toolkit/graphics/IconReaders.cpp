// The icon read from files at run time: TIcon::FromIco and TIcon::AddPng, on
// their own so that a program which only shows the icon it was built with
// (TIcon::FromResources) links no decoder.
#include <memory>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/LittleEndian.h"
#include "toolkit/graphics/PngReader.h"
#include "toolkit/graphics/TIcon.h"

// Decodes the icon's first image, a 16-colour bitmap followed by a one-bit mask, into ARGB pixels;
// later directory entries are ignored.
TIcon TIcon::FromIco(std::span<const std::uint8_t> file, const std::string& what) {
  auto fail = [&](const std::string& why) { return EReadError("Icon " + what + " is unreadable: " + why); };
  constexpr std::size_t kDirectory = 6;
  constexpr std::size_t kEntry = 16;
  constexpr std::size_t kInfoHeader = 40;
  if (file.size() < kDirectory + kEntry || ReadLe16(file, 0) != 0 || ReadLe16(file, 2) != 1 ||
      ReadLe16(file, 4) < 1)
    throw fail("no icon directory");
  // The image's offset is the last field of the 16-byte directory entry, 12 bytes in.
  const std::size_t offset = ReadLe32(file, kDirectory + 12);
  if (offset > file.size() || file.size() - offset < kInfoHeader) throw fail("image outside the file");
  const auto image = file.subspan(offset);
  const auto width = static_cast<std::int32_t>(ReadLe32(image, 4));
  // The header's height counts the colour rows and the mask rows together, so a 32 x 32 icon says
  // 64; an odd value cannot be halved and is refused below.
  const auto doubledHeight = static_cast<std::int32_t>(ReadLe32(image, 8));
  if (ReadLe16(image, 14) != 4 || ReadLe32(image, 16) != 0) throw fail("not an uncompressed 16-colour image");
  if (width <= 0 || width > 256 || doubledHeight <= 0 || doubledHeight % 2 != 0 || doubledHeight > 512)
    throw fail("bad size");
  const int height = doubledHeight / 2;
  const std::size_t palette = ReadLe32(image, 0);  // the header's own size; the palette follows it
  // Both kinds of row are padded to 32 bits. At width 20 the colours need 80 bits, so 12 bytes,
  // and the mask 20 bits, so 4 bytes.
  const std::size_t colourRow = ((static_cast<std::size_t>(width) * 4 + 31) / 32) * 4;
  const std::size_t maskRow = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t colours = palette + 16 * 4;
  const std::size_t mask = colours + colourRow * static_cast<std::size_t>(height);
  // The mask is the last block, so its end is what the image's size is compared with.
  if (palette < kInfoHeader || image.size() < mask + maskRow * static_cast<std::size_t>(height))
    throw fail("image cut short");

  ArgbPicture picture{width, height, {}};
  picture.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    // Rows are stored bottom-up; the high nibble is the left pixel.
    const std::size_t stored = static_cast<std::size_t>(height - 1 - row);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t pair = image[colours + stored * colourRow + static_cast<std::size_t>(x) / 2];
      const std::size_t index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
      const std::size_t entry = palette + index * 4;  // blue, green, red, 0
      // The mask's top bit is the leftmost pixel: x = 10 reads byte 1, shifted right by 5. A set
      // bit means transparent.
      const bool transparent =
          ((image[mask + stored * maskRow + static_cast<std::size_t>(x) / 8] >> (7 - x % 8)) & 1) != 0;
      const std::uint32_t rgb =
          (std::uint32_t{image[entry + 2]} << 16) | (std::uint32_t{image[entry + 1]} << 8) | image[entry];
      // Transparent pixels become 0 whatever their palette colour; the others get full alpha.
      picture.Pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)] = transparent ? 0 : (0xFF000000U | rgb);
    }
  }
  TIcon icon;
  icon.Hold(std::move(picture));
  return icon;
}

// A picture that cannot be read or is not square throws before Hold, leaving the icon unchanged.
void TIcon::AddPng(std::span<const std::uint8_t> file, const std::string& what) {
  ArgbPicture picture = ReadPng(file, what);
  if (picture.Width != picture.Height) throw EReadError("Icon " + what + " is unreadable: not square");
  Hold(std::move(picture));
}

// Puts the pixels behind a shared pointer, passes them to Add, and keeps the pointer in held_ only
// if Add made sizes_ longer; otherwise they are released on return.
void TIcon::Hold(ArgbPicture picture) {
  const std::size_t count = sizes_.size();
  auto pixels = std::make_shared<const std::vector<std::uint32_t>>(std::move(picture.Pixels));
  Add({picture.Width, picture.Height, *pixels});
  if (sizes_.size() > count) held_.push_back(std::move(pixels));
}
