#pragma once
// Counts presses in a row for window systems that do not: a press continues
// the series when it repeats the last one's window and button soon enough and
// close enough to where it was.
#include <cstdint>

#include "toolkit/loop/WindowSystem.h"

class ClickCounter {
 public:
  static constexpr Millis kDoubleClickTime{500};
  static constexpr int kSlop = 4;  // device pixels a further press may stray

  // Returns how many presses in a row this one makes: 1, 2, 3...
  int Press(const RawEvent& press);

 private:
  WindowId window_ = 0;
  MouseButton button_ = MouseButton::Left;
  Millis time_{0};
  int x_ = 0;
  int y_ = 0;
  int clicks_ = 0;
};
