#pragma once
// Breaks a text into lines no wider than a limit, at blanks where it can;
// a word wider than the limit on its own is broken between characters.
// "\n", "\r\n" and a lone "\r" end a paragraph: each paragraph is wrapped on
// its own, and an empty one gives an empty line.
#include <functional>
#include <string>
#include <vector>

using MeasureWidth = std::function<int(const std::string&)>;

std::vector<std::string> WrapText(const std::string& text, int maxWidth, const MeasureWidth& width);
