#include "toolkit/widgets/TForm.h"

#include <algorithm>
#include <limits>

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/base/Cp1252.h"
#include "toolkit/properties/LayoutValue.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/widgets/TControl.h"
#include "toolkit/base/VirtualKeys.h"

namespace {
// Lines and wheel notches scroll by this much.
constexpr std::int64_t kScrollIncrement = 8;
constexpr std::int64_t kLinesPerNotch = 3;
}  // namespace

int TForm::ClientWidth() const { return Pixels().Width() - (vScroll_.Visible() ? ScrollBar::kThickness : 0); }

int TForm::ClientHeight() const {
  return Pixels().Height() - (hScroll_.Visible() ? ScrollBar::kThickness : 0);
}

WindowOptions TForm::CreateOptions() const {
  WindowOptions options;
  options.Title = Cp1252ToUtf8(caption_);
  options.Left = left_;
  options.Top = top_;
  options.ClientWidth = std::max(0, width_ - 2 * kFrameWidth);
  options.ClientHeight = std::max(0, height_ - kTitleBarHeight - 2 * kFrameWidth);
  options.OuterWidth = std::max(0, width_);
  options.OuterHeight = std::max(0, height_);
  options.Resizable = true;
  return options;
}

void TForm::PaintRect(const TRect& r) {
  const TRect all = Pixels().Bounds();
  for (const ScrollBar* bar : {&hScroll_, &vScroll_}) {
    if (bar->Visible() && !r.Intersect(bar->Bounds()).IsEmpty()) {
      TCanvas canvas = Canvas(r);
      bar->Paint(canvas);
    }
  }
  if (hScroll_.Visible() && vScroll_.Visible()) {
    // The square where the two bars meet.
    Canvas(r).FillRect({ClientWidth(), ClientHeight(), all.Right, all.Bottom}, clBtnFace);
  }
  TWindow::PaintRect(r);
}

void TForm::KeyDown(Word key, TShiftState shift) {
  // Tab would move the focus to the next tab stop; the form has none, but the
  // key is used up all the same, unless a mouse capture suspends the check.
  const bool plainTab =
      key == vk::Tab && !shift.Contains(TShiftState::ssCtrl) && !shift.Contains(TShiftState::ssAlt);
  if (plainTab && !HasCapture()) return;
  Word k = key;
  if (onKeyDown_) onKeyDown_(this, k, shift);
  // The default processing of a key the handler left alone (Alt+F4 closes).
  TWindow::KeyDown(k, shift);
}

void TForm::Activated() {
  if (onActivate_) onActivate_(this);
}

void TForm::MouseDown(MouseButton button, int x, int y, int clicks) {
  if (button == MouseButton::Left) {
    for (ScrollBar* bar : {&hScroll_, &vScroll_}) {
      if (bar->HitTest(x, y) != ScrollBar::Part::None) {
        PressScrollBar(*bar, x, y);
        return;
      }
    }
  }
  TWindow::MouseDown(button, x, y, clicks);
}

void TForm::MouseUp(MouseButton button, int x, int y) {
  if (button == MouseButton::Left && thumbDrag_) {
    thumbDrag_.reset();
    CaptureMouse(false);
    return;
  }
  TWindow::MouseUp(button, x, y);
}

void TForm::CancelCapture() {
  if (thumbDrag_) {
    thumbDrag_.reset();
    CaptureMouse(false);
  }
  TWindow::CancelCapture();
}

void TForm::SetAutoScroll(bool v) {
  if (v == autoScroll_) return;
  autoScroll_ = v;
  UpdateScrollBars();
}

void TForm::ControlBoundsChanged(const TControl& control) {
  if (scrolling_) return;
  // With no bar shown, a control that lies within the window after its
  // change cannot call for one, so the others need not be looked at.
  if (!hScroll_.Visible() && !vScroll_.Visible() && control.BoundsRect().Inside(Pixels().Bounds())) return;
  UpdateScrollBars();
}

void TForm::UpdateScrollBars() {
  const std::int64_t width = Pixels().Width();
  const std::int64_t height = Pixels().Height();
  // The extent of the controls as if the view were not scrolled; controls
  // wholly left of or above the window add nothing.
  std::int64_t hRange = 0;
  std::int64_t vRange = 0;
  for (const TControl* c : Controls()) {
    if (!c->Visible()) continue;
    const TRect b = c->BoundsRect();
    hRange = std::max(hRange, b.Right + hScroll_.Position());
    vRange = std::max(vRange, b.Bottom + vScroll_.Position());
  }
  bool needH = autoScroll_ && hRange > width;
  bool needV = autoScroll_ && vRange > height;
  // Each bar takes room from the other direction.
  if (needH && !needV) needV = autoScroll_ && vRange > height - ScrollBar::kThickness;
  if (needV && !needH) needH = autoScroll_ && hRange > width - ScrollBar::kThickness;
  const std::int64_t clientW = width - (needV ? ScrollBar::kThickness : 0);
  const std::int64_t clientH = height - (needH ? ScrollBar::kThickness : 0);
  const std::int64_t hPos = needH ? std::clamp<std::int64_t>(hScroll_.Position(), 0, hRange - clientW) : 0;
  const std::int64_t vPos = needV ? std::clamp<std::int64_t>(vScroll_.Position(), 0, vRange - clientH) : 0;
  const std::int64_t dx = hPos - hScroll_.Position();
  const std::int64_t dy = vPos - vScroll_.Position();

  const bool hChanged = hScroll_.Set(needH, {0, clientH, clientW, height}, hRange, clientW, hPos);
  const bool vChanged = vScroll_.Set(needV, {clientW, 0, width, clientH}, vRange, clientH, vPos);
  if (hChanged || vChanged) {
    // Repaint the strips along the right and bottom edges, where bars were
    // shown or have just gone.
    InvalidateRect({width - ScrollBar::kThickness, 0, width, height});
    InvalidateRect({0, height - ScrollBar::kThickness, width, height});
  }
  if (dx != 0 || dy != 0) MoveControls(dx, dy);
}

void TForm::ScrollBy(std::int64_t dx, std::int64_t dy) {
  const std::int64_t hPos = std::clamp<std::int64_t>(hScroll_.Position() + dx, 0, hScroll_.MaxPosition());
  const std::int64_t vPos = std::clamp<std::int64_t>(vScroll_.Position() + dy, 0, vScroll_.MaxPosition());
  dx = hPos - hScroll_.Position();
  dy = vPos - vScroll_.Position();
  if (dx == 0 && dy == 0) return;
  hScroll_.SetPosition(hPos);
  vScroll_.SetPosition(vPos);
  MoveControls(dx, dy);
}

void TForm::MoveControls(std::int64_t dx, std::int64_t dy) {
  // Scrolling by d moves every control d the other way.
  scrolling_ = true;
  for (TControl* c : Controls())
    c->SetBounds(static_cast<std::int32_t>(c->Left() - dx), static_cast<std::int32_t>(c->Top() - dy),
                 c->Width(), c->Height());
  scrolling_ = false;
  InvalidateRect(Pixels().Bounds());
}

void TForm::PressScrollBar(ScrollBar& bar, int x, int y) {
  const bool horizontal = &bar == &hScroll_;
  auto scroll = [&](std::int64_t d) { horizontal ? ScrollBy(d, 0) : ScrollBy(0, d); };
  switch (bar.HitTest(x, y)) {
    case ScrollBar::Part::LineBack: scroll(-kScrollIncrement); break;
    case ScrollBar::Part::LineForward: scroll(kScrollIncrement); break;
    case ScrollBar::Part::PageBack: scroll(-bar.Page()); break;
    case ScrollBar::Part::PageForward: scroll(bar.Page()); break;
    case ScrollBar::Part::Thumb: {
      const TRect thumb = bar.ThumbRect();
      thumbDrag_ = ThumbDrag{&bar, bar.Along(x, y) - bar.Along(thumb.Left, thumb.Top)};
      CaptureMouse(true);
      break;
    }
    case ScrollBar::Part::None: break;
  }
}

void TForm::MouseMove(int x, int y) {
  if (!thumbDrag_) return;
  ScrollBar& bar = *thumbDrag_->bar;
  const std::int64_t target = bar.PositionForThumbAt(bar.Along(x, y) - thumbDrag_->grab);
  if (&bar == &hScroll_) ScrollBy(target - bar.Position(), 0);
  else ScrollBy(0, target - bar.Position());
}

void TForm::MouseWheel(int notches) {
  const std::int64_t d = -std::int64_t{notches} * kLinesPerNotch * kScrollIncrement;
  if (vScroll_.Visible()) ScrollBy(0, d);
  else if (hScroll_.Visible()) ScrollBy(d, 0);
}

void TForm::ScaleToScreen(int screenPixelsPerInch) {
  if (!scaled_) return;
  TFont font = Font();
  if (screenPixelsPerInch != pixelsPerInch_)
    font.Height = static_cast<int>(MulDivRound(font.Height, screenPixelsPerInch, pixelsPerInch_));
  SetFont(font);
  const int m = TextExtent(font, "0").Y;
  if (m == textHeight_) return;
  for (TControl* c : Controls()) {
    const TBounds b = ScaleBounds({c->Left(), c->Top(), c->Width(), c->Height()}, m, textHeight_);
    c->SetBounds(static_cast<std::int32_t>(b.Left), static_cast<std::int32_t>(b.Top),
                 static_cast<std::int32_t>(b.Width), static_cast<std::int32_t>(b.Height));
  }
}

namespace {
// The largest pixel size the font face can be set to.
constexpr std::int32_t kLargestFontHeight = 65535;
constexpr std::int32_t kMinInt32 = std::numeric_limits<std::int32_t>::min();

// Changes one part of the form's font.
template <class F>
void ChangeFont(TForm& form, F change) {
  TFont font = form.Font();
  change(font);
  form.SetFont(font);
}
}  // namespace

void TForm::Loaded() {
  // Scaling at creation sets the font to its height at 96 pixels per inch;
  // the face must be able to take that height too.
  if (scaled_ && pixelsPerInch_ != kLayoutPixelsPerInch) {
    const std::int64_t height = MulDivRound(Font().Height, kLayoutPixelsPerInch, pixelsPerInch_);
    if (height < -kLargestFontHeight || height > kLargestFontHeight)
      throw EPropertyValue("PixelsPerInch", "PixelsPerInch " + std::to_string(pixelsPerInch_) +
                                                " makes the font more than " +
                                                std::to_string(kLargestFontHeight) + " pixels high");
  }
  // The toolkit lays out at 96 pixels per inch on every desktop (a denser
  // one magnifies the whole window), so only a layout stored for another
  // density or font is scaled.
  ScaleToScreen(kLayoutPixelsPerInch);
  for (TControl* c : Controls()) c->Loaded();
}

const ComponentClass& TForm::Class() {
  static const ComponentClass kClass(
      "TForm", nullptr, nullptr,
      {
          Property<TForm>("Left", [](TForm& f, const LayoutValue& v) { f.SetLeft(v.Int()); }),
          Property<TForm>("Top", [](TForm& f, const LayoutValue& v) { f.SetTop(v.Int()); }),
          // The window's inside is its outer size less the frame, in 32 bits.
          Property<TForm>(
              "Width",
              [](TForm& f, const LayoutValue& v) { f.SetWidth(v.IntAtLeast(kMinInt32 + 2 * kFrameWidth)); }),
          Property<TForm>("Height",
                          [](TForm& f, const LayoutValue& v) {
                            f.SetHeight(v.IntAtLeast(kMinInt32 + kTitleBarHeight + 2 * kFrameWidth));
                          }),
          Property<TForm>("Caption", [](TForm& f, const LayoutValue& v) { f.SetCaption(v.Text()); }),
          Property<TForm>("Color", [](TForm& f, const LayoutValue& v) { f.SetColor(v.Color()); }),
          Property<TForm>("Font.Name",
                          [](TForm& f, const LayoutValue& v) {
                            ChangeFont(f, [&](TFont& font) { font.Name = v.Text(); });
                          }),
          Property<TForm>("Font.Height",
                          [](TForm& f, const LayoutValue& v) {
                            const std::int32_t height = v.IntWithin(-kLargestFontHeight, kLargestFontHeight);
                            ChangeFont(f, [&](TFont& font) { font.Height = height; });
                          }),
          Property<TForm>("Font.Color",
                          [](TForm& f, const LayoutValue& v) {
                            ChangeFont(f, [&](TFont& font) { font.Color = v.Color(); });
                          }),
          Property<TForm>("PixelsPerInch",
                          [](TForm& f, const LayoutValue& v) { f.SetPixelsPerInch(v.IntAtLeast(1)); }),
          Property<TForm>("TextHeight",
                          [](TForm& f, const LayoutValue& v) { f.SetTextHeight(v.IntAtLeast(1)); }),
          Property<TForm>("Scaled", [](TForm& f, const LayoutValue& v) { f.SetScaled(v.Bool()); }),
          Property<TForm>("OnActivate",
                          [](TForm& f, const LayoutValue& v) { f.SetOnActivate(v.NotifyHandler()); }),
          Property<TForm>("OnKeyDown",
                          [](TForm& f, const LayoutValue& v) { f.SetOnKeyDown(v.KeyHandler()); }),
      });
  return kClass;
}
