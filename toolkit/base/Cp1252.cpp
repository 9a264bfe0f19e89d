/*
 * Looks a byte up in a small table or takes its value as it is, then encodes the character as
 * UTF-8.
 */
#include "toolkit/base/Cp1252.h"

#include <array>
#include <cstdint>

#include "toolkit/base/Utf8.h"

namespace {
// 0x80..0x9F differ from Latin-1; the five unassigned bytes map to themselves.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char32_t Cp1252ToUnicode(std::uint8_t byte) {
  // Byte 0x80 takes entry 0, giving U+20AC; 0xE9 lies outside the table and stays U+00E9.
  return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // A lower bound: byte 0x80 alone becomes three bytes.
  out.reserve(text.size());
  for (const char ch : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}
