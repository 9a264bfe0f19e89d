#include "toolkit/graphics/PackedPixels.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

PackedPixels PackPixels(std::span<const TColor> pixels, int width) {
  if (width <= 0 || pixels.size() % static_cast<std::size_t>(width) != 0)
    throw std::invalid_argument("PackPixels: the pixels are no whole rows");
  PackedPixels packed;
  auto index = [&](TColor colour) {
    const auto found = std::find(packed.Palette.begin(), packed.Palette.end(), colour);
    if (found != packed.Palette.end()) return static_cast<std::uint8_t>(found - packed.Palette.begin());
    if (packed.Palette.size() == 256) throw std::invalid_argument("PackPixels: more than 256 colours");
    packed.Palette.push_back(colour);
    return static_cast<std::uint8_t>(packed.Palette.size() - 1);
  };
  const auto w = static_cast<std::size_t>(width);
  for (std::size_t row = 0; row < pixels.size(); row += w) {
    for (std::size_t x = 0; x < w;) {
      const TColor colour = pixels[row + x];
      std::size_t length = 1;
      while (x + length < w && pixels[row + x + length] == colour) ++length;
      x += length;
      packed.Runs.push_back(index(colour));
      for (; length >= 0x80; length >>= 7)
        packed.Runs.push_back(static_cast<std::uint8_t>(0x80 | (length & 0x7F)));
      packed.Runs.push_back(static_cast<std::uint8_t>(length));
    }
  }
  return packed;
}

void UnpackPixels(std::span<const TColor> palette, std::span<const std::uint8_t> runs, int width,
                  std::span<TColor> out) {
  const auto w = static_cast<std::size_t>(width);
  if (width <= 0 || out.size() % w != 0) throw std::invalid_argument("UnpackPixels: no whole rows to fill");
  const std::uint8_t* p = runs.data();
  const std::uint8_t* const end = p + runs.size();
  TColor* at = out.data();
  TColor* rowEnd = at;
  TColor* const last = at + out.size();
  auto broken = [] { throw std::invalid_argument("UnpackPixels: the runs do not fit the picture"); };
  while (at != last) {
    if (at == rowEnd) rowEnd += w;
    if (end - p < 2 || *p >= palette.size()) broken();
    const TColor colour = palette[*p++];
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (p == end || shift > 28) broken();
      const std::uint8_t byte = *p++;
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    if (length == 0 || length > static_cast<std::size_t>(rowEnd - at)) broken();
    at = std::fill_n(at, length, colour);
  }
  if (p != end) broken();
}
