/*
 * Compares each press with the one just before it, not with the first of the series, so a long
 * series may drift further than kSlop.
 */
#include "toolkit/loop/ClickCounter.h"

#include <cstdint>
#include <cstdlib>

int ClickCounter::Press(const RawEvent& press) {
  const bool continues = clicks_ > 0 && press.Window == window_ && press.Button == button_ &&
                         press.Time >= time_ && press.Time - time_ <= kDoubleClickTime &&
                         std::abs(std::int64_t{press.X} - x_) <= kSlop &&
                         std::abs(std::int64_t{press.Y} - y_) <= kSlop;
  window_ = press.Window;
  button_ = press.Button;
  time_ = press.Time;
  x_ = press.X;
  y_ = press.Y;
  clicks_ = continues ? clicks_ + 1 : 1;
  return clicks_;
}
