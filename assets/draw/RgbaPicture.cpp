/*
 * Shrinks a finely drawn picture by averaging square blocks, turning its yes-or-no mask into
 * graded alpha. Picture and mask are read with the same row-by-row index, so their sizes are
 * checked before the loops start.
 */
#include "assets/draw/RgbaPicture.h"

#include <stdexcept>

RgbaPicture Downsample(const Canvas24& fine, const std::vector<bool>& seeThrough, int factor) {
  // The factor is tested first, which keeps the remainders from dividing by zero.
  if (factor <= 0 || fine.Width() % factor != 0 || fine.Height() % factor != 0)
    throw std::invalid_argument("Downsample: the picture is no whole number of blocks");
  if (seeThrough.size() != static_cast<std::size_t>(fine.Width()) * static_cast<std::size_t>(fine.Height()))
    throw std::invalid_argument("Downsample: mask size differs from the picture");
  RgbaPicture out{fine.Width() / factor, fine.Height() / factor, {}};
  out.rgba.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  const unsigned block = static_cast<unsigned>(factor * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      unsigned r = 0, g = 0, b = 0, covered = 0;
      for (int v = y * factor; v < (y + 1) * factor; ++v)
        for (int u = x * factor; u < (x + 1) * factor; ++u) {
          // Skipped pixels add no colour, so the black behind the mask cannot darken the edges.
          if (seeThrough[static_cast<std::size_t>(v) * static_cast<std::size_t>(fine.Width()) +
                         static_cast<std::size_t>(u)])
            continue;
          const Rgb c = fine.At(u, v);
          r += c.r;
          g += c.g;
          b += c.b;
          ++covered;
        }
      // Rounded to the nearest; a pixel nothing covers is transparent black.
      const unsigned half = covered / 2;
      const auto mean = [&](unsigned sum) { return covered == 0 ? 0u : (sum + half) / covered; };
      // Alpha is measured against the full block, colour only against covered pixels: with factor
      // 4 and 8 covered, alpha is (2040 + 8) / 16 = 128.
      for (unsigned channel : {mean(r), mean(g), mean(b), (covered * 255 + block / 2) / block})
        out.rgba.push_back(static_cast<std::uint8_t>(channel));
    }
  return out;
}
