// Wrapping any text: the first byte is the width to wrap to, the rest the
// text, each character 1 to 3 wide. The lines must hold no line break, fit
// the width unless a single character does not, keep every character but
// blanks and breaks in order, and give each paragraph at least one line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/base/TextWrap.h"

namespace {
int Measure(const std::string& s) {
  int width = 0;
  for (const char c : s) width += 1 + static_cast<unsigned char>(c) % 3;
  return width;
}

std::string WithoutBlanksAndBreaks(const std::string& s) {
  std::string kept;
  for (const char c : s)
    if (c != ' ' && c != '\r' && c != '\n') kept += c;
  return kept;
}

// "\r\n" is one break, as are a lone "\r" and a lone "\n".
std::size_t Paragraphs(const std::string& s) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) ++count;
  return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int maxWidth = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> lines = WrapText(text, maxWidth, Measure);
  std::string joined;
  for (const std::string& line : lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    if (line.size() > 1 && Measure(line) > maxWidth) std::abort();
    joined += line;
  }
  if (WithoutBlanksAndBreaks(joined) != WithoutBlanksAndBreaks(text)) std::abort();
  if (lines.size() < Paragraphs(text)) std::abort();
  return 0;
}
