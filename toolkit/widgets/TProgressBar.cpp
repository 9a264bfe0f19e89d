/*
 * Keeps a position inside a range and paints it as a row of blocks. A setter that changes
 * something invalidates the bar, and Paint later asks FilledWidth how far the blocks reach. The
 * range has to be widened before the position: with the default 0..100, a position of 150 set
 * before a Max of 200 stays at 100.
 */
#include "toolkit/widgets/TProgressBar.h"

#include <algorithm>

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/graphics/TCanvas.h"

namespace {
constexpr TColor kShadow = RGB(128, 128, 128);
constexpr TColor kHighlight = RGB(255, 255, 255);
constexpr TColor kBlock = RGB(0, 0, 128);
constexpr int kBorder = 1;
constexpr int kGap = 2;
}  // namespace

void TProgressBar::SetMin(std::int32_t v) {
  if (v == min_) return;
  min_ = v;
  Clamp();
  Invalidate();
}

void TProgressBar::SetMax(std::int32_t v) {
  if (v == max_) return;
  max_ = v;
  Clamp();
  Invalidate();
}

void TProgressBar::SetPosition(std::int32_t v) {
  // std::clamp needs a lower bound no greater than the upper one. While Min exceeds Max, the
  // position therefore rests at Min.
  v = std::clamp(v, min_, std::max(min_, max_));
  if (v == position_) return;
  position_ = v;
  Invalidate();
}

void TProgressBar::Clamp() { position_ = std::clamp(position_, min_, std::max(min_, max_)); }

std::int64_t TProgressBar::FilledWidth() const {
  const std::int64_t inner = std::max<std::int64_t>(0, std::int64_t{Width()} - 2 * kBorder);
  const std::int64_t range = std::int64_t{max_} - min_;
  if (range <= 0) return 0;
  // Multiplies before dividing, in 64 bits, and rounds down: an inner width of 50 at position 25
  // of 0..100 gives 12.
  return inner * (std::int64_t{position_} - min_) / range;
}

void TProgressBar::Paint(TCanvas& canvas) {
  const TRect r = BoundsRect();
  canvas.FillRect(r, clBtnFace);
  canvas.Frame3D(r, kShadow, kHighlight);
  // Blocks as wide as two thirds of the inner height, cut at the filled width.
  const std::int64_t innerHeight = std::int64_t{Height()} - 2 * kBorder;
  // At least 1, so that a very low bar still has blocks. An inner height of 18 gives blocks of 12,
  // starting every 14 pixels.
  const std::int64_t block = std::max<std::int64_t>(1, innerHeight * 2 / 3);
  const std::int64_t left = r.Left + kBorder;
  const std::int64_t fillEnd = left + FilledWidth();
  for (std::int64_t x = left; x < fillEnd; x += block + kGap)
    canvas.FillRect({x + 1, r.Top + kBorder + 1, std::min(x + 1 + block, fillEnd), r.Bottom - kBorder - 1},
                    kBlock);
}

const ComponentClass& TProgressBar::Class() {
  static const ComponentClass kClass(
      "TProgressBar", &TControl::Class(), MakeComponent<TProgressBar>,
      {
          Property<TProgressBar>("Min", [](TProgressBar& c, const LayoutValue& v) { c.SetMin(v.Int()); }),
          Property<TProgressBar>("Max", [](TProgressBar& c, const LayoutValue& v) { c.SetMax(v.Int()); }),
          Property<TProgressBar>("Position",
                                 [](TProgressBar& c, const LayoutValue& v) { c.SetPosition(v.Int()); }),
          Property<TProgressBar>("TabOrder",
                                 [](TProgressBar& c, const LayoutValue& v) { c.SetTabOrder(v.Int()); }),
      });
  return kClass;
}
