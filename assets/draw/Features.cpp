/*
 * Each painter works out its coordinates from the inclusive box it is given, so both aliens get
 * the same parts at different sizes. No state is kept between calls. Shapes go onto the canvas
 * back to front, and a later one covers what lies under it.
 */
#include "assets/draw/Features.h"

#include "assets/draw/Palette.h"

using namespace colours;

void PaintBigEye(Canvas24& c, int left, int top, int right, int bottom) {
  c.FillEllipse(left, top, right, bottom, kBlack);
  // For the box 36, 52 to 60, 78 the sides are 25 and 27, so the glint spans 41, 56 to 47, 61.
  const int w = right - left + 1;
  const int h = bottom - top + 1;
  c.FillEllipse(left + w / 5, top + h / 6, left + w / 5 + w / 4, top + h / 6 + h / 5, kWhite);
}

// toothWidth must be above zero, because both tooth loops advance by it.
void PaintToothyMouth(Canvas24& c, int left, int top, int right, int bottom, int toothWidth) {
  // A trapezoid grin: the upper lip straight, the lower one narrower.
  const int inset = (bottom - top) / 2;
  // Polygon corners are pixel edges while the box is inclusive, hence the + 1 on the right and
  // bottom.
  c.FillPolygon({{left, top}, {right + 1, top}, {right + 1 - inset, bottom + 1}, {left + inset, bottom + 1}},
                kRed);
  // With a height difference of 18 the depth is 10, so upper and lower tips pass each other
  // slightly.
  const int depth = (bottom - top) * 3 / 5;
  // Upper teeth hang from the lip; lower teeth stand half a tooth further
  // along, so the two rows interlock in a zig-zag.
  for (int x = left + 1; x + toothWidth <= right; x += toothWidth)
    c.FillPolygon({{x, top}, {x + toothWidth, top}, {x + toothWidth / 2, top + depth}}, kWhite);
  for (int x = left + inset + toothWidth / 2; x + toothWidth <= right - inset + 1; x += toothWidth)
    c.FillPolygon({{x, bottom + 1}, {x + toothWidth, bottom + 1}, {x + toothWidth / 2, bottom + 1 - depth}},
                  kWhite);
  // Drawn last, so the lip line covers the bases of the teeth.
  c.Polyline({{left, top}, {right, top}, {right - inset, bottom}, {left + inset, bottom}, {left, top}},
             kBlack, 2);
}

void PaintEmblem(Canvas24& c, int left, int top, int right, int bottom, Rgb colour) {
  const int cx = (left + right) / 2;
  const int cy = (top + bottom) / 2;
  const int qx = (right - left) / 6;
  const int qy = (bottom - top) / 6;
  c.OutlinedPolygon({{cx, top},
                     {cx + qx, cy - qy},
                     {right, cy},
                     {cx + qx, cy + qy},
                     {cx, bottom},
                     {cx - qx, cy + qy},
                     {left, cy},
                     {cx - qx, cy - qy}},
                    colour, kBlack);
}
