#pragma once
// Texts are code page 1252; windows, fonts and the clipboard want UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character of one byte.
char32_t Cp1252ToUnicode(std::uint8_t byte);

std::string Cp1252ToUtf8(std::string_view text);
