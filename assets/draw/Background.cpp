// The board seen from above in three bands: a grey road with white lane
// marks on the left, a pavement of square slabs, and a speckled field of
// grass and earth to the right.
#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"
#include "assets/draw/Xorshift32.h"

namespace {

using namespace colours;

constexpr int kWidth = 739;
constexpr int kHeight = 498;
constexpr int kRoadRight = 156;
constexpr int kKerb = 157;
constexpr int kPavementLeft = 158;
constexpr int kPavementRight = 355;
constexpr int kEdgeLeft = 356;
constexpr int kFieldLeft = 358;

// Slabs are 98 pixels square with 2-pixel joints: two across the pavement.
constexpr int kSlab = 98;
constexpr int kJoint = 2;

void PaintRoad(Canvas24& c) {
  c.FillRect(0, 0, kRoadRight, kHeight - 1, kGrey);
  // The half-visible lane marks along the left edge.
  struct Mark {
    int top, bottom;
  };
  for (const Mark m : {Mark{23, 106}, Mark{153, 235}, Mark{300, 374}, Mark{431, 494}})
    c.FillRect(0, m.top, 6, m.bottom, kWhite);
  c.FillRect(kKerb, 0, kKerb, kHeight - 1, kBlack);
}

void PaintPavement(Canvas24& c, Xorshift32& rng) {
  c.FillRect(kPavementLeft, 0, kPavementRight, kHeight - 1, kBlack);
  for (int top = 0; top < kHeight; top += kSlab + kJoint)
    for (int left = kPavementLeft; left <= kPavementRight; left += kSlab + kJoint) {
      c.FillRect(left, top, left + kSlab - 1, top + kSlab - 1, kSilver);
      // A hairline crack in some slabs, so they do not look machine-cut.
      if (rng.Chance(40)) {
        Point p{left + rng.Between(10, kSlab - 30), top + rng.Between(10, kSlab - 30)};
        for (int step = 0; step < 3; ++step) {
          const Point q{p.x + rng.Between(3, 9), p.y + rng.Between(-2, 8)};
          c.Line(p, q, kBlack);
          p = q;
        }
      }
    }
  c.FillRect(kEdgeLeft, 0, kFieldLeft - 1, kHeight - 1, kBlack);
}

void PaintField(Canvas24& c, Xorshift32& rng) {
  const int right = kWidth - 1;
  const int bottom = kHeight - 1;
  c.FillRect(kFieldLeft, 0, right, bottom, kDarkGreen);
  // Patches of bare earth, each a cluster of overlapping blobs.
  for (int patch = 0; patch < 26; ++patch) {
    const int cx = rng.Between(kFieldLeft, right);
    const int cy = rng.Between(0, bottom);
    for (int blob = 0; blob < 6; ++blob) {
      const int x = cx + rng.Between(-14, 14);
      const int y = cy + rng.Between(-10, 10);
      const int rx = rng.Between(4, 11);
      const int ry = rng.Between(3, 8);
      c.FillEllipse(x - rx, y - ry, x + rx, y + ry, kBrown);
    }
    // Crumbs of earth thrown around it ragged its edge.
    for (int crumb = 0; crumb < 160; ++crumb) {
      const int x = cx + rng.Between(-30, 30);
      const int y = cy + rng.Between(-22, 22);
      // One draw per statement: argument order is up to the compiler.
      const int x2 = x + rng.Below(2);
      const int y2 = y + rng.Below(2);
      c.FillRect(x, y, x2, y2, kBrown);
    }
  }
  // Blades of grass in olive and crumbs of earth all over.
  for (int blade = 0; blade < 9000; ++blade) {
    const int x = rng.Between(kFieldLeft, right);
    const int y = rng.Between(0, bottom);
    const int roll = rng.Below(10);
    if (roll < 6) {
      c.Line({x, y}, {x + rng.Between(-1, 1), y - rng.Between(1, 3)}, kOlive);
    } else if (roll < 8) {
      c.Set(x, y, kBrown);
    } else {
      c.Line({x, y}, {x + rng.Between(-1, 1), y - rng.Between(1, 2)}, kDarkGreen);
    }
  }
}

}  // namespace

Canvas24 DrawBackground() {
  Canvas24 c(kWidth, kHeight, kGrey);
  Xorshift32 rng(0x6B756E6Fu);
  // The field first: blobs and blades that run over its left edge are
  // covered by the pavement's black edge.
  PaintField(c, rng);
  PaintPavement(c, rng);
  PaintRoad(c);
  return c;
}
