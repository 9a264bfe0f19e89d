#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// A window title in ISO 8859-1, the encoding of X's STRING type, converted
// without Xlib: its conversions need locale tables it may be unable to open.
#include <string>
#include <string_view>

struct Latin1Title {
  std::string Text;
  // False when a character of the title has no Latin-1 code: it became '?'.
  bool Exact = true;
};

// `title` is UTF-8; a byte that starts no valid sequence counts as a
// character without a Latin-1 code.
Latin1Title ToLatin1Title(std::string_view title);
