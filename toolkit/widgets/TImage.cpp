/*
 * Holds a picture, optionally fits the control to it, and draws it unscaled. Changes to the
 * picture or to AutoSize pass through AdjustSize, which resizes through SetBounds.
 */
#include "toolkit/widgets/TImage.h"

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/graphics/TCanvas.h"

void TImage::SetPicture(TBitmap picture) {
  picture_ = std::move(picture);
  AdjustSize();
  // Needed even after AdjustSize, since SetBounds repaints nothing when the new picture has the
  // same size as the old.
  Invalidate();
}

void TImage::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustSize();
}

void TImage::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Invalidate();
}

void TImage::AdjustSize() {
  // An empty picture leaves the bounds as they were instead of shrinking them to nothing.
  if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::Paint(TCanvas& canvas) {
  if (!picture_.Empty()) canvas.Draw(Left(), Top(), picture_, transparent_);
}

bool TImage::IsOpaque() const {
  // A 32 by 32 picture in a 40 by 32 control leaves 8 columns uncovered, so what lies beneath must
  // still be painted.
  return !transparent_ && !picture_.Empty() && picture_.Width() >= Width() && picture_.Height() >= Height();
}

const ComponentClass& TImage::Class() {
  static const ComponentClass kClass(
      "TImage", &TControl::Class(), MakeComponent<TImage>,
      {
          Property<TImage>("AutoSize", [](TImage& c, const LayoutValue& v) { c.SetAutoSize(v.Bool()); }),
          Property<TImage>("Transparent",
                           [](TImage& c, const LayoutValue& v) { c.SetTransparent(v.Bool()); }),
          // A picture built into the program, by its resource name.
          Property<TImage>(
              "Picture",
              [](TImage& c, const LayoutValue& v) { c.SetPicture(TBitmap::FromResource(v.Name())); }),
      });
  return kClass;
}
