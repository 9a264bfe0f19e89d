#pragma once
// Small value types shared by the whole toolkit: key codes, modifier sets,
// rectangles, colours and the time base.
#include <algorithm>
#include <chrono>
#include <cstdint>

using Word = std::uint16_t;

// Milliseconds on the window system's monotonic clock (virtual in tests).
using Millis = std::chrono::milliseconds;

// Modifier keys and mouse buttons held during an input event.
class TShiftState {
 public:
  enum Flag : std::uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

  constexpr TShiftState() = default;
  constexpr TShiftState(std::uint8_t bits) : bits_(bits) {}  // NOLINT: flags combine implicitly

  [[nodiscard]] constexpr bool Contains(Flag f) const { return (bits_ & f) != 0; }
  [[nodiscard]] constexpr std::uint8_t Bits() const { return bits_; }
  constexpr bool operator==(const TShiftState&) const = default;

 private:
  std::uint8_t bits_ = 0;
};

struct TPoint {
  int X = 0;
  int Y = 0;
};

// A rectangle in 64-bit arithmetic so that edges of controls placed anywhere
// in the 32-bit range never overflow.
struct TRect {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Right = 0;   // exclusive
  std::int64_t Bottom = 0;  // exclusive

  [[nodiscard]] bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  [[nodiscard]] bool Contains(std::int64_t x, std::int64_t y) const {
    return Left <= x && x < Right && Top <= y && y < Bottom;
  }
  [[nodiscard]] TRect Intersect(const TRect& o) const {
    return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
            std::min(Bottom, o.Bottom)};
  }
  [[nodiscard]] bool Inside(const TRect& o) const {
    return Left >= o.Left && Top >= o.Top && Right <= o.Right && Bottom <= o.Bottom;
  }
  bool operator==(const TRect&) const = default;
};

// 0x00RRGGBB.
using TColor = std::uint32_t;
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (TColor{r} << 16) | (TColor{g} << 8) | TColor{b};
}
constexpr TColor clBtnFace = RGB(212, 208, 200);
constexpr TColor clWindowText = RGB(0, 0, 0);
