// The program's icon: a grey torch held up from the lower left with a red
// and yellow flame, over a dithered dark-blue disc.
#include "Palette.h"
#include "Pictures.h"

namespace {

using namespace colours;

constexpr int kSize = 32;

}  // namespace

IconPicture DrawIcon() {
  Canvas24 c(kSize, kSize, kBlack);
  std::vector<bool> seeThrough(kSize * kSize, false);

  // The disc, dithered navy and blue like a night sky; outside it the icon
  // is see-through.
  Canvas24 disc(kSize, kSize, kBlack);
  disc.FillEllipse(0, 0, kSize - 1, kSize - 1, kWhite);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (disc.At(x, y) == kWhite)
        c.Set(x, y, (x + y) % 2 == 0 ? kNavy : kBlue);
      else
        seeThrough[static_cast<std::size_t>(y * kSize + x)] = true;
    }

  // The torch: a grey shaft lined in black from the lower left up towards
  // the middle, a silver cup at its top.
  c.Line({5, 27}, {17, 15}, kBlack, 4);
  c.Line({5, 27}, {17, 15}, kGrey, 2);
  c.Line({15, 14}, {20, 19}, kBlack, 3);
  c.Line({15, 15}, {19, 19}, kSilver, 2);

  // The flame at the upper right: red outside, yellow at the heart.
  c.FillPolygon(
      {{16, 14}, {17, 9}, {20, 6}, {21, 9}, {24, 3}, {26, 8}, {28, 9}, {26, 14}, {20, 17}}, kRed);
  c.FillPolygon({{19, 13}, {20, 10}, {22, 11}, {24, 7}, {25, 11}, {23, 14}, {20, 15}}, kYellow);
  return {c, seeThrough};
}
