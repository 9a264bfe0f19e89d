/*
 * Holds a bitmap, fits the control to it while auto-size is on, and asks for a repaint when the
 * picture or its transparency changes.
 */
#include "TImage.h"

#include "TCanvas.h"

void TImage::SetPicture(TBitmap picture) {
  picture_ = std::move(picture);
  AdjustSize();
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
  if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::Paint(TCanvas& canvas) {
  if (!picture_.Empty()) canvas.Draw(Left(), Top(), picture_, transparent_);
}

// A picture smaller than the control leaves part of it uncovered.
bool TImage::IsOpaque() const {
  return !transparent_ && !picture_.Empty() && picture_.Width() >= Width() &&
         picture_.Height() >= Height();
}
