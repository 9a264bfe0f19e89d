/*
 * Shows a caption on one line or wrapped to the control's width. AdjustSize measures with the
 * parent's font and, when wrapping, stores the lines that Paint later draws. Until Loaded runs,
 * caption and wrap changes measure nothing, so a layout may set its properties in any order.
 */
#include "toolkit/widgets/TLabel.h"

#include <algorithm>

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/base/TextWrap.h"

void TLabel::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Invalidate();
  if (loaded_) AdjustSize();
}

void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  Invalidate();
  if (loaded_) AdjustSize();
}

void TLabel::Loaded() {
  loaded_ = true;
  AdjustSize();
}

void TLabel::AdjustSize() {
  // Without a parent there is no font to measure with.
  if (Parent() == nullptr) return;
  const ControlHost& host = *Parent();
  const TFont& font = host.Font();
  if (!wordWrap_) {
    if (!autoSize_) return;
    const TPoint extent = host.TextExtent(font, caption_);
    SetBounds(Left(), Top(), extent.X, extent.Y);
    return;
  }
  auto width = [&](const std::string& s) { return host.TextExtent(font, s).X; };
  // The current width decides the breaks, so it has to be set before this runs.
  lines_ = WrapText(caption_, Width(), width);
  textWidth_ = 0;
  for (const std::string& line : lines_) textWidth_ = std::max(textWidth_, width(line));
  lineHeight_ = host.TextExtent(font, "").Y;
  // Wrapping keeps the width and fits only the height: three lines of 13 pixels give 39.
  if (autoSize_) SetBounds(Left(), Top(), Width(), lineHeight_ * static_cast<int>(lines_.size()));
}

void TLabel::Paint(TCanvas& canvas) {
  if (Parent() == nullptr) return;
  canvas.FillRect(BoundsRect(), Parent()->Color());
  if (!wordWrap_) {
    canvas.TextOut(Left(), Top(), caption_, Parent()->Font());
    return;
  }
  // With 13 pixel lines, the third is drawn 26 pixels below Top.
  for (std::size_t i = 0; i < lines_.size(); ++i)
    canvas.TextOut(Left(), Top() + static_cast<std::int64_t>(i) * lineHeight_, lines_[i], Parent()->Font());
}

const ComponentClass& TLabel::Class() {
  static const ComponentClass kClass(
      "TLabel", &TControl::Class(), MakeComponent<TLabel>,
      {
          Property<TLabel>("Caption", [](TLabel& c, const LayoutValue& v) { c.SetCaption(v.Text()); }),
          Property<TLabel>("AutoSize", [](TLabel& c, const LayoutValue& v) { c.SetAutoSize(v.Bool()); }),
          Property<TLabel>("WordWrap", [](TLabel& c, const LayoutValue& v) { c.SetWordWrap(v.Bool()); }),
      });
  return kClass;
}
