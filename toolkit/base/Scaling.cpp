/*
 * Rounds ratios in pure integer arithmetic; bounds are scaled by their edges, not their sizes.
 */
#include "toolkit/base/Scaling.h"

#include <algorithm>

int DeviceScale(int pixelsPerInch) {
  // 144 gives (144 + 48) / 96 = 2, while 143 gives 1.
  return std::max(1, (pixelsPerInch + kLayoutPixelsPerInch / 2) / kLayoutPixelsPerInch);
}

std::int64_t MulDivRound(std::int64_t a, std::int64_t num, std::int64_t den) {
  const std::int64_t p = a * num;
  const bool negative = (p < 0) != (den < 0);
  // Works on magnitudes and restores the sign afterwards; den must not be 0. For 5 * 1 / 2 it is
  // (10 + 2) / 4 = 3.
  const std::int64_t q = ((p < 0 ? -p : p) * 2 + (den < 0 ? -den : den)) / (2 * (den < 0 ? -den : den));
  return negative ? -q : q;
}

TBounds ScaleBounds(const TBounds& b, std::int64_t m, std::int64_t design) {
  const std::int64_t left = MulDivRound(b.Left, m, design);
  const std::int64_t top = MulDivRound(b.Top, m, design);
  // Left 1 and Width 1 at 3/2 give edges 2 and 3, so the width is 1, not 2.
  return {left, top, MulDivRound(b.Left + b.Width, m, design) - left,
          MulDivRound(b.Top + b.Height, m, design) - top};
}
