/*
 * Sizes a label to its caption and paints it in the parent form's font and colour.
 */
#include "TLabel.h"

#include "TCanvas.h"
#include "TForm.h"
#include "TtfText.h"

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
  // Before Loaded has run the bounds stay as set; Loaded then measures the latest caption.
  if (loaded_) AdjustSize();
}

void TLabel::Loaded() {
  loaded_ = true;
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!autoSize_ || Parent() == nullptr) return;
  const TPoint extent = TextExtent(Parent()->Font(), caption_);
  SetBounds(Left(), Top(), extent.X, extent.Y);
}

void TLabel::Paint(TCanvas& canvas) {
  if (Parent() == nullptr) return;
  canvas.FillRect(BoundsRect(), Parent()->Color());
  canvas.TextOut(Left(), Top(), caption_, Parent()->Font());
}
