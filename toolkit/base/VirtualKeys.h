#pragma once
// Virtual-key codes as handed to OnKeyDown. Letters and digits use their
// upper-case ASCII codes ('A' = 65, '0' = 48).
#include "toolkit/base/Types.h"

// The codes keep the keys' names as the platform spells them (vk::Left,
// vk::OemPlus), not the k prefix of the project's other constants.
// NOLINTBEGIN(readability-identifier-naming)
namespace vk {
constexpr Word Cancel = 3;
constexpr Word Back = 8;
constexpr Word Tab = 9;
constexpr Word Clear = 12;
constexpr Word Return = 13;
constexpr Word Shift = 16;
constexpr Word Control = 17;
constexpr Word Menu = 18;  // Alt
constexpr Word Pause = 19;
constexpr Word Capital = 20;
constexpr Word Escape = 27;
constexpr Word Space = 32;
constexpr Word Prior = 33;  // Page Up
constexpr Word Next = 34;   // Page Down
constexpr Word End = 35;
constexpr Word Home = 36;
constexpr Word Left = 37;
constexpr Word Up = 38;
constexpr Word Right = 39;
constexpr Word Down = 40;
constexpr Word Snapshot = 44;
constexpr Word Insert = 45;
constexpr Word Delete = 46;
constexpr Word LWin = 91;
constexpr Word RWin = 92;
constexpr Word Apps = 93;
constexpr Word Numpad0 = 96;
constexpr Word Multiply = 106;
constexpr Word Add = 107;
constexpr Word Subtract = 109;
constexpr Word Decimal = 110;
constexpr Word Divide = 111;
constexpr Word F1 = 112;
constexpr Word F4 = 115;
constexpr Word F10 = 121;
constexpr Word F12 = 123;
constexpr Word NumLock = 144;
constexpr Word Scroll = 145;
constexpr Word Oem1 = 186;       // ;:
constexpr Word OemPlus = 187;    // =+
constexpr Word OemComma = 188;   // ,<
constexpr Word OemMinus = 189;   // -_
constexpr Word OemPeriod = 190;  // .>
constexpr Word Oem2 = 191;       // /?
constexpr Word Oem3 = 192;       // `~
constexpr Word Oem4 = 219;       // [{
constexpr Word Oem5 = 220;       // backslash |
constexpr Word Oem6 = 221;       // ]}
constexpr Word Oem7 = 222;       // '"
constexpr Word Oem102 = 226;     // <> on ISO keyboards
}  // namespace vk
// NOLINTEND(readability-identifier-naming)
