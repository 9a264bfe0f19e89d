#include "TLabel.h"

#include "TCanvas.h"

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
}

void TLabel::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Invalidate();
}

void TLabel::Paint(TCanvas& canvas) { canvas.FillRect(BoundsRect(), color_); }
