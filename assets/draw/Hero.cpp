// Kuno Ferch seen from the side, facing right: a black tank on his back,
// joined by a hose to the gun he holds out with both arms. The gun is an
// outline with a see-through inside; its barrel ends at the right edge,
// where the beam comes out.
#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"

namespace {

using namespace colours;

constexpr int kWidth = 76;
constexpr int kHeight = 121;

void PaintLegs(Canvas24& c) {
  // Back leg, then the front leg a step ahead of it.
  c.OutlinedPolygon({{29, 60}, {42, 60}, {40, 84}, {39, 107}, {27, 107}, {28, 84}}, kBlue, kBlack);
  c.OutlinedPolygon({{38, 60}, {51, 60}, {55, 84}, {59, 107}, {46, 107}, {42, 86}}, kBlue, kBlack);
  c.FillPolygon({{25, 106}, {37, 106}, {41, 110}, {41, 115}, {25, 115}}, kBlack);
  c.FillPolygon({{46, 106}, {58, 106}, {63, 110}, {63, 115}, {46, 115}}, kBlack);
}

void PaintBody(Canvas24& c) {
  c.OutlinedPolygon({{33, 24}, {47, 24}, {51, 30}, {50, 61}, {30, 61}, {28, 33}}, kRed, kBlack);
  c.FillRect(30, 58, 50, 60, kBlack);   // belt
  c.FillRect(39, 22, 45, 25, kOrange);  // neck
}

void PaintHead(Canvas24& c) {
  c.OutlinedEllipse(31, 4, 51, 24, kOrange, kBlack);
  c.OutlinedPolygon({{50, 11}, {54, 15}, {51, 17}}, kOrange, kBlack);  // nose
  // Hair over the top and down the back of the head.
  c.FillPolygon({{30, 19},
                 {30, 9},
                 {34, 4},
                 {40, 3},
                 {47, 4},
                 {51, 8},
                 {52, 11},
                 {45, 9},
                 {41, 11},
                 {39, 17},
                 {35, 21}},
                kBlack);
  c.OutlinedEllipse(37, 12, 42, 18, kOrange, kBlack);  // ear
  c.FillRect(46, 12, 47, 14, kBlack);                  // eye
  c.Line({44, 10}, {48, 10}, kBlack);                  // brow
  c.Line({46, 20}, {49, 20}, kBlack);                  // mouth
}

void PaintTank(Canvas24& c) {
  c.FillEllipse(13, 25, 28, 36, kBlack);
  c.FillRect(13, 30, 28, 58, kBlack);
  c.FillEllipse(13, 52, 28, 63, kBlack);
  c.Line({27, 29}, {42, 55}, kBlack, 2);  // strap across the chest
}

void PaintGun(Canvas24& c) {
  // Body, grip and barrel are black outlines around a see-through inside.
  c.OutlinedPolygon({{48, 21}, {66, 21}, {66, 29}, {48, 29}}, kWhite, kBlack);
  c.OutlinedPolygon({{53, 29}, {58, 29}, {57, 37}, {52, 37}}, kWhite, kBlack);
  c.FillRect(66, 24, 75, 24, kBlack);
  c.FillRect(66, 26, 75, 26, kBlack);
  c.FillRect(66, 25, 75, 25, kWhite);
  c.FillRect(75, 24, 75, 26, kBlack);  // muzzle
  c.FillRect(59, 19, 61, 20, kBlack);  // sight
  // The hose from the bottom of the tank to the back of the gun.
  c.Polyline({{26, 58}, {34, 64}, {46, 62}, {56, 50}, {62, 40}, {63, 30}}, kBlack, 2);
}

void PaintArms(Canvas24& c) {
  c.Line({40, 31}, {54, 33}, kBlack, 7);
  c.Line({40, 31}, {54, 33}, kRed, 5);
  c.Line({44, 33}, {61, 31}, kBlack, 7);
  c.Line({44, 33}, {61, 31}, kRed, 5);
  c.OutlinedEllipse(52, 30, 58, 36, kOrange, kBlack);  // hand on the grip
  c.OutlinedEllipse(60, 27, 66, 33, kOrange, kBlack);  // hand under the barrel
}

}  // namespace

Canvas24 DrawHero() {
  Canvas24 c(kWidth, kHeight, kWhite);
  PaintLegs(c);
  PaintBody(c);
  PaintTank(c);
  PaintHead(c);
  PaintGun(c);
  PaintArms(c);
  return c;
}
