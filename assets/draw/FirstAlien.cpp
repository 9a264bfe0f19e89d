// The first alien: a cyan creature with a big head under a blue top with a
// magenta band, big black eyes and a toothy grin, holding two small magenta
// gadgets out on short arms. It stands in the upper part of its picture.
#include "assets/draw/Features.h"
#include "assets/draw/Palette.h"
#include "assets/draw/Pictures.h"

namespace {

using namespace colours;

constexpr int kWidth = 151;
constexpr int kHeight = 272;

void PaintBodyAndArms(Canvas24& c) {
  // Arms first, so the body covers the shoulders.
  c.Line({50, 112}, {14, 120}, kBlack, 9);
  c.Line({50, 112}, {14, 120}, kCyan, 6);
  c.Line({82, 112}, {118, 120}, kBlack, 9);
  c.Line({82, 112}, {118, 120}, kCyan, 6);
  c.OutlinedEllipse(2, 112, 15, 127, kMagenta, kBlack);
  c.OutlinedEllipse(117, 112, 129, 127, kMagenta, kBlack);
  c.FillRect(7, 118, 9, 120, kBlack);  // their buttons
  c.FillRect(122, 118, 124, 120, kBlack);
  c.FillEllipse(40, 133, 63, 144, kBlack);  // feet
  c.FillEllipse(69, 133, 92, 144, kBlack);
  c.OutlinedEllipse(42, 96, 90, 140, kCyan, kBlack, 2);
  PaintEmblem(c, 56, 106, 76, 126, kMagenta);
}

void PaintHead(Canvas24& c) {
  // The blue top shows above the face; a magenta band runs across it.
  c.OutlinedEllipse(28, 15, 104, 80, kBlue, kBlack, 2);
  c.Recolour(28, 30, 104, 37, kBlue, kMagenta);
  c.OutlinedEllipse(20, 42, 112, 106, kCyan, kBlack, 2);
  PaintBigEye(c, 36, 52, 60, 78);
  PaintBigEye(c, 72, 52, 96, 78);
  PaintToothyMouth(c, 36, 83, 96, 101, 10);
}

}  // namespace

Canvas24 DrawFirstAlien() {
  Canvas24 c(kWidth, kHeight, kWhite);
  PaintBodyAndArms(c);
  PaintHead(c);
  return c;
}
