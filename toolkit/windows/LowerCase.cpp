/*
 * Lowercases one code point by passing it through LCMapStringEx as one or two UTF-16 units and
 * rejoining the result.
 */
#include "toolkit/base/LowerCase.h"

#include <windows.h>

#include <array>

// By the system's invariant Unicode tables, on the character's UTF-16 units.
char32_t LowerCase(char32_t c) {
  std::array<wchar_t, 2> units{};
  int count = 1;
  if (c < 0x10000) {
    units[0] = static_cast<wchar_t>(c);
  } else {
    // U+10400 becomes D801 DC00; subtracting 0x10000 leaves the low ten bits alone, so they are
    // masked from c directly.
    units = {static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)),
             static_cast<wchar_t>(0xDC00 + (c & 0x3FF))};
    count = 2;
  }
  std::array<wchar_t, 2> lowered{};
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, units.data(), count, lowered.data(), count,
                    nullptr, nullptr, 0) != count) {
    // A failed call returns 0, never equal to count.
    return c;
  }
  if (count == 1) return lowered[0];
  return 0x10000 + ((static_cast<char32_t>(lowered[0]) - 0xD800) << 10) +
         (static_cast<char32_t>(lowered[1]) - 0xDC00);
}
