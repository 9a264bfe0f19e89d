#pragma once
// UTF-8, the encoding of file names, window titles and the clipboard.
#include <string>
#include <string_view>

// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t c);

// The characters of `text`; every byte that starts no valid sequence (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a value
// beyond U+10FFFF) becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

std::string EncodeUtf8(std::u32string_view text);
