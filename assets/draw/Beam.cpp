// The beam's fire: orange with streaks of yellow and red running along it
// and a few white-hot sparks. The game shows its top-left 70 x 9 pixels.
#include <array>

#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"
#include "assets/draw/Xorshift32.h"

namespace {

using namespace colours;

constexpr int kWidth = 76;
constexpr int kHeight = 37;

// The first column, top to bottom, where the beam leaves the gun.
constexpr std::array<Rgb, 9> kMuzzle{kWhite, kYellow, kRed, kRed, kWhite, kYellow, kWhite, kYellow, kRed};

}  // namespace

Canvas24 DrawBeam() {
  Canvas24 c(kWidth, kHeight, kOrange);
  Xorshift32 rng(0x62656Du);
  // Streaks: short horizontal runs, so the fire seems to flow sideways.
  for (int streak = 0; streak < 900; ++streak) {
    const int x = rng.Between(-4, kWidth - 1);
    const int y = rng.Below(kHeight);
    const int length = rng.Between(2, 7);
    const Rgb colour = rng.Chance(55) ? kYellow : kRed;
    c.Line({x, y}, {x + length, y}, colour);
  }
  for (int spark = 0; spark < 40; ++spark) {
    // One draw per statement: argument order is up to the compiler.
    const int x = rng.Below(kWidth);
    const int y = rng.Below(kHeight);
    c.Set(x, y, kWhite);
  }
  for (int y = 0; y < static_cast<int>(kMuzzle.size()); ++y)
    c.Set(0, y, kMuzzle[static_cast<std::size_t>(y)]);
  return c;
}
