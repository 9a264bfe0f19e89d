// The second alien, the first one's kin: a brown body under a tall blue
// head with big black eyes and a toothy grin, magenta hands and emblem.
#include "assets/draw/Features.h"
#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"

namespace {

using namespace colours;

constexpr int kWidth = 119;
constexpr int kHeight = 166;

void PaintBodyAndArms(Canvas24& c) {
  // Arms bent up at the elbows, hands raised as if to grab.
  c.Polyline({{38, 104}, {16, 112}, {12, 102}}, kBlack, 9);
  c.Polyline({{38, 104}, {16, 112}, {12, 102}}, kBrown, 6);
  c.Polyline({{70, 104}, {92, 112}, {96, 102}}, kBlack, 9);
  c.Polyline({{70, 104}, {92, 112}, {96, 102}}, kBrown, 6);
  c.OutlinedPolygon({{6, 96}, {9, 88}, {12, 95}, {15, 87}, {18, 96}, {17, 104}, {7, 104}}, kMagenta, kBlack);
  c.OutlinedPolygon({{90, 96}, {93, 87}, {96, 95}, {99, 88}, {102, 96}, {101, 104}, {91, 104}}, kMagenta,
                    kBlack);
  c.FillEllipse(28, 134, 52, 144, kBlack);  // feet
  c.FillEllipse(56, 134, 80, 144, kBlack);
  c.OutlinedPolygon({{38, 92}, {70, 92}, {78, 136}, {30, 136}}, kBrown, kBlack, 2);
  PaintEmblem(c, 44, 104, 64, 124, kMagenta);
}

void PaintHead(Canvas24& c) {
  c.OutlinedEllipse(24, 24, 84, 100, kBlue, kBlack, 2);
  PaintBigEye(c, 30, 44, 51, 68);
  PaintBigEye(c, 57, 44, 78, 68);
  PaintToothyMouth(c, 33, 76, 75, 90, 8);
}

}  // namespace

Canvas24 DrawSecondAlien() {
  Canvas24 c(kWidth, kHeight, kWhite);
  PaintBodyAndArms(c);
  PaintHead(c);
  return c;
}
