#include "toolkit/x11/X11Latin1Title.h"

#include "toolkit/base/Utf8.h"

Latin1Title ToLatin1Title(std::string_view title) {
  Latin1Title latin1;
  for (const char32_t c : DecodeUtf8(title)) {
    // U+FFFD stands for invalid bytes too; either way there is no code for it.
    const bool fits = c <= 0xFF;
    latin1.Text += fits ? static_cast<char>(c) : '?';
    latin1.Exact = latin1.Exact && fits;
  }
  return latin1;
}
