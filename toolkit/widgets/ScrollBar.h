#pragma once
// One scroll bar of a form: arrows at both ends, a track and a thumb whose
// length shows the visible part of the range.
#include <cstdint>

#include "toolkit/base/Types.h"

class TCanvas;

class ScrollBar {
 public:
  enum class Kind : std::uint8_t { Horizontal, Vertical };
  enum class Part : std::uint8_t { None, LineBack, LineForward, PageBack, PageForward, Thumb };
  static constexpr int kThickness = 17;

  explicit ScrollBar(Kind kind) : kind_(kind) {}

  [[nodiscard]] bool Visible() const { return visible_; }
  [[nodiscard]] const TRect& Bounds() const { return bounds_; }
  [[nodiscard]] std::int64_t Position() const { return position_; }
  [[nodiscard]] std::int64_t Page() const { return page_; }
  [[nodiscard]] std::int64_t MaxPosition() const { return range_ > page_ ? range_ - page_ : 0; }

  // Returns true when anything that shows changed.
  bool Set(bool visible, const TRect& bounds, std::int64_t range, std::int64_t page, std::int64_t position);
  void SetPosition(std::int64_t position) { position_ = position; }

  [[nodiscard]] Part HitTest(std::int64_t x, std::int64_t y) const;
  [[nodiscard]] TRect ThumbRect() const;
  // The position that puts the thumb's leading edge at `thumbStart` (along the bar).
  [[nodiscard]] std::int64_t PositionForThumbAt(std::int64_t thumbStart) const;
  // Coordinate along the bar.
  [[nodiscard]] std::int64_t Along(std::int64_t x, std::int64_t y) const {
    return kind_ == Kind::Horizontal ? x : y;
  }

  void Paint(TCanvas& canvas) const;

 private:
  [[nodiscard]] std::int64_t Start() const { return Along(bounds_.Left, bounds_.Top); }
  [[nodiscard]] std::int64_t Length() const {
    return kind_ == Kind::Horizontal ? bounds_.Right - bounds_.Left : bounds_.Bottom - bounds_.Top;
  }
  // The track between the two arrows, along the bar.
  [[nodiscard]] std::int64_t TrackLength() const;
  [[nodiscard]] std::int64_t ThumbLength() const;
  [[nodiscard]] TRect Span(std::int64_t from, std::int64_t to) const;

  Kind kind_;
  bool visible_ = false;
  TRect bounds_;
  std::int64_t range_ = 0;
  std::int64_t page_ = 0;
  std::int64_t position_ = 0;
};
