/*
 * Named constants shared by the painters. Colours are compared exactly, channel by channel: the
 * first alien's band replaces kBlue pixels, and the icon finds its disc by kWhite.
 */
#pragma once
// The flat colours the pictures and the icon are painted in.
#include "assets/draw/Canvas24.h"

namespace colours {

inline constexpr Rgb kBlack{0, 0, 0};
// Also the ground of the figures' canvases, so painting with it makes a see-through part, as
// inside the hero's gun.
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kMaroon{128, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kOrange{255, 128, 64};
inline constexpr Rgb kBrown{128, 64, 0};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kOlive{128, 128, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kDarkGreen{0, 128, 0};
inline constexpr Rgb kTeal{0, 128, 128};
inline constexpr Rgb kCyan{0, 255, 255};
inline constexpr Rgb kNavy{0, 0, 128};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kPurple{128, 0, 128};
inline constexpr Rgb kMagenta{255, 0, 255};

}  // namespace colours
