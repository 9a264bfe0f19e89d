// The program's icon: a grey torch held up from the lower left with a red
// and yellow flame, over a dithered dark-blue disc. Drawn on a 32 x 32 grid;
// the desktop sizes are the same shapes scaled up and smoothed.
#include <algorithm>
#include <stdexcept>

#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"

namespace {

using namespace colours;

constexpr int kGrid = 32;
// Sub-pixels per pixel along each axis when a desktop size is smoothed.
constexpr int kSmoothing = 4;

// Paints the icon with each grid pixel `scale` pixels wide and the sky's
// dither in squares `cell` pixels wide.
IconPicture PaintIcon(int scale, int cell) {
  const int size = kGrid * scale;
  Canvas24 c(size, size, kBlack);
  std::vector<bool> seeThrough(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), false);
  // A grid corner, and the middle of a grid pixel (where lines run).
  auto corner = [scale](int x, int y) { return Point{x * scale, y * scale}; };
  auto middle = [scale](int x, int y) { return Point{x * scale + scale / 2, y * scale + scale / 2}; };

  // The disc, dithered navy and blue like a night sky; outside it the icon
  // is see-through.
  Canvas24 disc(size, size, kBlack);
  disc.FillEllipse(0, 0, size - 1, size - 1, kWhite);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (disc.At(x, y) == kWhite) c.Set(x, y, (x / cell + y / cell) % 2 == 0 ? kNavy : kBlue);
      else
        seeThrough[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                   static_cast<std::size_t>(x)] = true;
    }

  // The torch: a grey shaft lined in black from the lower left up towards
  // the middle, a silver cup at its top.
  c.Line(middle(5, 27), middle(17, 15), kBlack, 4 * scale);
  c.Line(middle(5, 27), middle(17, 15), kGrey, 2 * scale);
  c.Line(middle(15, 14), middle(20, 19), kBlack, 3 * scale);
  c.Line(middle(15, 15), middle(19, 19), kSilver, 2 * scale);

  // The flame at the upper right: red outside, yellow at the heart.
  c.FillPolygon({corner(16, 14), corner(17, 9), corner(20, 6), corner(21, 9), corner(24, 3), corner(26, 8),
                 corner(28, 9), corner(26, 14), corner(20, 17)},
                kRed);
  c.FillPolygon({corner(19, 13), corner(20, 10), corner(22, 11), corner(24, 7), corner(25, 11),
                 corner(23, 14), corner(20, 15)},
                kYellow);
  return {c, seeThrough};
}

}  // namespace

IconPicture DrawIcon() { return PaintIcon(1, 1); }

RgbaPicture DrawDesktopIcon(int size) {
  // Drawn finer, then each block of sub-pixels averaged into one pixel; the
  // dither keeps the 32 x 32 icon's look, its squares growing with the size.
  if (size <= 0 || size * kSmoothing % kGrid != 0)
    throw std::invalid_argument("DrawDesktopIcon: the size must be a multiple of 8");
  const int scale = size * kSmoothing / kGrid;
  const IconPicture fine = PaintIcon(scale, kSmoothing * std::max(1, size / kGrid));
  return Downsample(fine.picture, fine.seeThrough, kSmoothing);
}
