#pragma once
// Scaling a stored layout to the screen: integer arithmetic rounding halves
// away from zero.
#include <cstdint>

// The density layouts are made for, and the toolkit lays out in.
constexpr int kLayoutPixelsPerInch = 96;

// How many device pixels a layout pixel takes on a desktop of the given
// logical density: the ratio to 96, rounded with halves up, at least 1.
// Whole factors keep every layout position a whole device pixel.
int DeviceScale(int pixelsPerInch);

// a * num / den, rounded to the nearest integer, halves away from zero.
std::int64_t MulDivRound(std::int64_t a, std::int64_t num, std::int64_t den);

struct TBounds {
  std::int64_t Left, Top, Width, Height;
  bool operator==(const TBounds&) const = default;
};

// Scales bounds by m / design, keeping the right and bottom edges where the
// scaled edges fall, so neighbouring controls still meet.
TBounds ScaleBounds(const TBounds& b, std::int64_t m, std::int64_t design);
