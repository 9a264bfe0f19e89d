/*
 * Computes a scroll bar's geometry, finds the part under a point and paints it. The arithmetic
 * runs along the bar in one dimension; Along and Span convert from and to rectangles, so both
 * orientations share it. ThumbRect serves painting and hit testing alike, which keeps the thumb
 * seen and the thumb hit the same. Positions are used as given, so callers have to keep them
 * between 0 and MaxPosition.
 */
#include "toolkit/widgets/ScrollBar.h"

#include <algorithm>

#include "toolkit/graphics/TCanvas.h"

namespace {
constexpr int kArrow = ScrollBar::kThickness;
constexpr int kMinThumb = 8;
constexpr TColor kTrack = RGB(224, 224, 224);
constexpr TColor kLight = RGB(255, 255, 255);
constexpr TColor kShadow = RGB(128, 128, 128);
constexpr TColor kGlyph = RGB(0, 0, 0);

void Raised(TCanvas& canvas, const TRect& r) {
  canvas.FillRect(r, clBtnFace);
  canvas.Frame3D(r, kLight, kShadow);
}
}  // namespace

bool ScrollBar::Set(bool visible, const TRect& bounds, std::int64_t range, std::int64_t page,
                    std::int64_t position) {
  // While the bar stays hidden, new numbers are stored but do not count as a change.
  const bool changed =
      visible != visible_ ||
      (visible && (!(bounds == bounds_) || range != range_ || page != page_ || position != position_));
  visible_ = visible;
  bounds_ = bounds;
  range_ = range;
  page_ = page;
  position_ = position;
  return changed;
}

std::int64_t ScrollBar::TrackLength() const { return std::max<std::int64_t>(0, Length() - 2 * kArrow); }

std::int64_t ScrollBar::ThumbLength() const {
  if (range_ <= 0) return TrackLength();
  // A bar 200 long has a track of 166; a page of 200 in a range of 1000 gives a thumb of 33. The
  // lower bound shrinks with a short track, as clamp needs its low bound no higher than its high
  // one.
  return std::clamp<std::int64_t>(TrackLength() * page_ / range_,
                                  std::min<std::int64_t>(kMinThumb, TrackLength()), TrackLength());
}

TRect ScrollBar::Span(std::int64_t from, std::int64_t to) const {
  if (kind_ == Kind::Horizontal) return {from, bounds_.Top, to, bounds_.Bottom};
  return {bounds_.Left, from, bounds_.Right, to};
}

TRect ScrollBar::ThumbRect() const {
  const std::int64_t free = TrackLength() - ThumbLength();
  const std::int64_t max = MaxPosition();
  // With that bar starting at 0, position 400 of at most 800 moves the thumb 133 * 400 / 800 = 66,
  // so it starts at 83.
  const std::int64_t offset = max > 0 ? free * position_ / max : 0;
  const std::int64_t from = Start() + kArrow + offset;
  return Span(from, from + ThumbLength());
}

std::int64_t ScrollBar::PositionForThumbAt(std::int64_t thumbStart) const {
  const std::int64_t free = TrackLength() - ThumbLength();
  if (free <= 0) return 0;
  const std::int64_t offset = std::clamp<std::int64_t>(thumbStart - Start() - kArrow, 0, free);
  // Adding half the divisor rounds to the nearest position: a thumb at 83 gives (66 * 800 + 66) /
  // 133 = 397, which draws at 83 again.
  return (offset * MaxPosition() + free / 2) / free;
}

ScrollBar::Part ScrollBar::HitTest(std::int64_t x, std::int64_t y) const {
  if (!visible_ || !bounds_.Contains(x, y)) return Part::None;
  const std::int64_t at = Along(x, y) - Start();
  // The arrows are tested first, so on a bar too short for both the back arrow wins where they
  // overlap.
  if (at < kArrow) return Part::LineBack;
  if (at >= Length() - kArrow) return Part::LineForward;
  const TRect thumb = ThumbRect();
  const std::int64_t thumbStart = Along(thumb.Left, thumb.Top) - Start();
  if (at < thumbStart) return Part::PageBack;
  if (at >= thumbStart + ThumbLength()) return Part::PageForward;
  return Part::Thumb;
}

void ScrollBar::Paint(TCanvas& canvas) const {
  if (!visible_) return;
  canvas.FillRect(bounds_, kTrack);
  const TRect back = Span(Start(), Start() + kArrow);
  const TRect forward = Span(Start() + Length() - kArrow, Start() + Length());
  Raised(canvas, back);
  Raised(canvas, forward);
  Raised(canvas, ThumbRect());
  // Small solid triangles pointing away from the track.
  for (int i = 0; i < 4; ++i) {
    // Each pass draws a strip one pixel thick and 2 * i + 1 long, centred on the middle: 1, 3, 5,
    // then 7 pixels, with the tip towards the bar's end.
    const std::int64_t mid = kArrow / 2;
    if (kind_ == Kind::Horizontal) {
      canvas.FillRect({back.Left + 6 + i, back.Top + mid - i, back.Left + 7 + i, back.Top + mid + i + 1},
                      kGlyph);
      canvas.FillRect(
          {forward.Right - 7 - i, forward.Top + mid - i, forward.Right - 6 - i, forward.Top + mid + i + 1},
          kGlyph);
    } else {
      canvas.FillRect({back.Left + mid - i, back.Top + 6 + i, back.Left + mid + i + 1, back.Top + 7 + i},
                      kGlyph);
      canvas.FillRect({forward.Left + mid - i, forward.Bottom - 7 - i, forward.Left + mid + i + 1,
                       forward.Bottom - 6 - i},
                      kGlyph);
    }
  }
}
