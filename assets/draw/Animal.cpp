// The aliens' animal: a shaggy bright-green blob with two big black horns,
// bored half-closed eyes and a crooked red mouth. Below the middle its fur
// thins out into dark-green speckles.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"
#include "assets/draw/Xorshift32.h"

namespace {

using namespace colours;

constexpr int kWidth = 116;
constexpr int kHeight = 184;
// The frame the figure fills; tufts and speckles are cut off at it.
constexpr int kLeft = 8;
constexpr int kTop = 1;
constexpr int kRight = 94;
constexpr int kBottom = 148;
// Below this row the fur starts to thin out.
constexpr int kFadeTop = 104;

// Two horns curving up and out; their tips mark the figure's widest points.
void PaintHorns(Canvas24& c) {
  c.FillPolygon({{32, 44}, {20, 34}, {12, 22}, {8, 10}, {8, 0}, {13, 9}, {20, 19}, {31, 28}, {44, 36}},
                kBlack);
  c.FillPolygon({{70, 44}, {82, 34}, {90, 22}, {95, 10}, {95, 0}, {89, 9}, {82, 19}, {71, 28}, {58, 36}},
                kBlack);
}

// The blob with tufts sticking out all round its edge.
void PaintFur(Canvas24& c, Xorshift32& rng) {
  constexpr int cx = 51;
  constexpr int cy = 84;
  c.FillEllipse(17, 30, 85, 138, kGreen);
  std::vector<Point> edge;
  for (int y = 30; y <= 138; ++y)
    for (int x = 17; x <= 85; ++x)
      if (c.At(x, y) == kGreen && (c.At(x - 1, y) != kGreen || c.At(x + 1, y) != kGreen ||
                                   c.At(x, y - 1) != kGreen || c.At(x, y + 1) != kGreen))
        edge.push_back({x, y});
  for (const Point p : edge) {
    if (!rng.Chance(35)) continue;
    // Out from the centre, 3 to 6 pixels, measured along the longer axis.
    const int dx = p.x - cx;
    const int dy = p.y - cy;
    const int longer = std::max(std::abs(dx), std::abs(dy));
    const int length = rng.Between(3, 6);
    const Point tip{p.x + dx * length / longer + rng.Between(-1, 1),
                    p.y + dy * length / longer + rng.Between(-1, 1)};
    c.Line(p, tip, kGreen, 2);
  }
}

// Black along every edge of the green shape above the fading part.
void OutlineFur(Canvas24& c) {
  std::vector<Point> border;
  for (int y = kTop; y < kFadeTop; ++y)
    for (int x = kLeft; x <= kRight; ++x) {
      if (c.At(x, y) != kGreen) continue;
      for (const Point d : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}})
        if (c.At(x + d.x, y + d.y) == kWhite) border.push_back({x, y});
    }
  for (const Point p : border) c.Set(p.x, p.y, kBlack);
}

void PaintFurStrokes(Canvas24& c, Xorshift32& rng) {
  for (int stroke = 0; stroke < 140; ++stroke) {
    const int x = rng.Between(18, 84);
    const int y = rng.Between(34, 120);
    const Point end{x + rng.Between(-2, 2), y + rng.Between(2, 5)};
    if (c.At(x, y) == kGreen && c.At(end.x, end.y) == kGreen) c.Line({x, y}, end, kOlive);
  }
}

void PaintFace(Canvas24& c) {
  // Eyes: white with the pupils sunk to the bottom, heavy lids half down.
  for (const int left : {26, 56}) {
    c.OutlinedEllipse(left, 44, left + 20, 64, kWhite, kBlack, 2);
    c.Recolour(left, 44, left + 20, 53, kWhite, kGreen);
    c.Line({left + 1, 54}, {left + 19, 54}, kBlack, 2);
    c.FillEllipse(left + 7, 56, left + 13, 63, kBlack);
  }
  // A crooked mouth with crooked teeth.
  c.FillPolygon({{28, 80}, {72, 75}, {77, 83}, {62, 94}, {36, 92}}, kRed);
  c.FillPolygon({{33, 80}, {40, 79}, {38, 87}}, kWhite);
  c.FillPolygon({{45, 79}, {52, 78}, {50, 84}, {46, 85}}, kWhite);
  c.FillPolygon({{58, 77}, {65, 77}, {63, 88}}, kWhite);
  c.FillPolygon({{47, 93}, {54, 93}, {52, 87}}, kWhite);
  c.Polyline({{28, 80}, {72, 75}, {77, 83}, {62, 94}, {36, 92}, {28, 80}}, kBlack, 2);
}

// The lower body breaks up: the further down, the more of the fur turns to
// dark-green specks or is gone, and loose specks fall around and below it.
void DissolveLowerBody(Canvas24& c, Xorshift32& rng) {
  const int span = kBottom - kFadeTop;
  for (int y = kFadeTop; y <= kBottom; ++y) {
    const int depth = (y - kFadeTop) * 100 / span;  // 0 .. 100
    const int halfWidth = 36 - depth / 8;
    for (int x = 51 - halfWidth; x <= 51 + halfWidth; ++x) {
      const int roll = rng.Below(100);
      if (c.At(x, y) == kWhite) {
        if (roll < 4 + depth / 10) c.Set(x, y, kDarkGreen);
      } else if (roll < depth / 2) {
        c.Set(x, y, kWhite);
      } else if (roll < depth + 10) {
        c.Set(x, y, kDarkGreen);
      }
    }
  }
}

}  // namespace

Canvas24 DrawAnimal() {
  Canvas24 c(kWidth, kHeight, kWhite);
  Xorshift32 rng(0x616E696Du);
  c.ClipTo(kLeft, kTop, kRight, kBottom);
  PaintHorns(c);
  PaintFur(c, rng);
  OutlineFur(c);
  PaintFurStrokes(c, rng);
  PaintFace(c);
  DissolveLowerBody(c, rng);
  return c;
}
