/*
 * Converts pictures to and from a palette with runs of one colour. Packing collects the palette as
 * colours first appear and writes each run as an index and a length of one or more bytes.
 * Unpacking checks each run against the palette and the space left in its row before writing it,
 * so broken input throws, though rows already filled stay filled.
 */
#include "toolkit/graphics/PackedPixels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <stdexcept>

PackedPixels PackPixels(std::span<const TColor> pixels, int width) {
  if (width <= 0 || pixels.size() % static_cast<std::size_t>(width) != 0)
    throw std::invalid_argument("PackPixels: the pixels are no whole rows");
  PackedPixels packed;
  // Returns the colour's place in the palette, adding it when new. The limit of 256 keeps every
  // index within one byte.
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
      // Low seven bits go first: a length of 300 is written as 0xAC (44 with the top bit set),
      // then 0x02.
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
  // The width is tested first, so the remainder is never taken by zero.
  if (width <= 0 || out.size() % w != 0) throw std::invalid_argument("UnpackPixels: no whole rows to fill");
  auto broken = [] { throw std::invalid_argument("UnpackPixels: the runs do not fit the picture"); };
  // Each colour as a chunk of eight pixels: a run is filled eight at a time,
  // the last chunk reaching past its end into pixels that later runs fill.
  constexpr std::size_t kChunk = 8;
  std::array<std::array<TColor, kChunk>, 256> chunks;
  for (std::size_t i = 0; i < palette.size() && i < chunks.size(); ++i) chunks[i].fill(palette[i]);
  const std::size_t colours = std::min(palette.size(), chunks.size());
  const std::uint8_t* p = runs.data();
  const std::uint8_t* const end = p + runs.size();
  TColor* const last = out.data() + out.size();
  for (std::size_t row = 0; row < out.size(); row += w) {
    TColor* at = out.data() + row;
    TColor* const rowEnd = at + w;
    while (at != rowEnd) {
      if (end - p < 2) broken();
      const std::size_t index = *p++;
      std::size_t length = *p++;
      // Lengths below 128 fit the byte already read and skip this loop.
      if (length >= 0x80) {
        length &= 0x7F;
        for (int shift = 7;; shift += 7) {
          // Shifts stop at 28, so a length takes at most five bytes.
          if (p == end || shift > 28) broken();
          const std::uint8_t byte = *p++;
          length |= static_cast<std::size_t>(byte & 0x7F) << shift;
          if ((byte & 0x80) == 0) break;
        }
      }
      const auto room = static_cast<std::size_t>(rowEnd - at);
      // Must come before any write: it keeps the run inside its row and the index within the
      // chunks that were filled.
      if (index >= colours || length == 0 || length > room) broken();
      TColor* const stop = at + length;
      // Whole chunks can overshoot by up to seven pixels, so they are used only with that much
      // room left in the picture. A run of 10 writes 16 pixels, and at then steps back to the
      // run's real end.
      if (static_cast<std::size_t>(last - at) >= length + kChunk - 1) {
        for (; at < stop; at += kChunk) std::memcpy(at, chunks[index].data(), sizeof chunks[index]);
        at = stop;
      } else {
        at = std::fill_n(at, length, palette[index]);
      }
    }
  }
  // Bytes left over after the last row mean the runs belong to another size of picture.
  if (p != end) broken();
}
