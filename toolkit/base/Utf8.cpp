/*
 * Converts between UTF-8 bytes and whole characters. Decoding takes a length from the lead byte,
 * gathers six bits from each continuation byte and then checks the resulting value. Encoding does
 * no such check, so its callers must pass valid characters.
 */
#include "toolkit/base/Utf8.h"

#include <cstdint>

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts, or 0 for no lead byte.
int SequenceLength(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could start only overlong two-byte forms; leaving them out here is why the later
  // overlong check needs no case for length 2.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}
}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 gives 0xC3 0xA9: its top bits, 3, go into the lead and its low six, 0x29, follow.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const int length = SequenceLength(lead);
    if (length == 1) {
      out += lead;
      ++i;
      continue;
    }
    // The length test comes first, so the loop below never reads past the end.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    // Keeps the lead's payload bits: for length 3 the mask is 0x7F >> 3 = 0x0F.
    char32_t c = valid ? lead & (0x7F >> length) : 0;
    for (int n = 1; valid && n < length; ++n) {
      const auto b = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(n)]);
      valid = (b & 0xC0) == 0x80;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong three- and four-byte forms, surrogates and values past the last plane.
    valid = valid && !(length == 3 && c < 0x800) && !(length == 4 && c < 0x10000) &&
            !(c >= 0xD800 && c <= 0xDFFF) && c <= 0x10FFFF;
    if (valid) {
      out += c;
      i += static_cast<std::size_t>(length);
    } else {
      out += kReplacement;
      // Skips one byte only, so the following ones are tried again: 0xE2 0x41 gives U+FFFD and
      // "A".
      ++i;
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}
