#include "toolkit/base/TextWrap.h"

namespace {
// Splits a word that is too wide on its own into pieces that fit.
void BreakWord(const std::string& word, int maxWidth, const MeasureWidth& width,
               std::vector<std::string>& lines, std::string& line) {
  for (const char c : word) {
    if (!line.empty() && width(line + c) > maxWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += c;
  }
}

// Wraps one paragraph, free of line breaks, onto the end of `lines`.
void WrapParagraph(const std::string& text, int maxWidth, const MeasureWidth& width,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    // Keep runs of blanks inside a line as they are; break only at a blank.
    const std::size_t next = text.find(' ', pos);
    const std::string word = text.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    std::string candidate = line;
    if (!candidate.empty()) candidate += ' ';
    candidate += word;
    if (line.empty() || width(candidate) <= maxWidth) {
      if (line.empty() && width(word) > maxWidth) BreakWord(word, maxWidth, width, lines, line);
      else line = candidate;
    } else {
      lines.push_back(line);
      line.clear();
      if (width(word) > maxWidth) BreakWord(word, maxWidth, width, lines, line);
      else line = word;
    }
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  lines.push_back(line);
}
}  // namespace

std::vector<std::string> WrapText(const std::string& text, int maxWidth, const MeasureWidth& width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n", start);
    WrapParagraph(text.substr(start, end == std::string::npos ? std::string::npos : end - start), maxWidth,
                  width, lines);
    if (end == std::string::npos) break;
    // "\r\n" is one break, as is a lone "\r" or "\n".
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}
