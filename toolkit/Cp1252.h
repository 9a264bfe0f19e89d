#pragma once
// Texts are code page 1252; windows, fonts and the clipboard want UTF-8.
#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view text);
