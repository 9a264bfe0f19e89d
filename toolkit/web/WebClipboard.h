#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// The browser's clipboard, written through the page.
#include <string>

class WebClipboard {
 public:
  // Puts UTF-8 text on the clipboard; where the browser does not let the
  // page write there, the text is dropped.
  static void SetText(const std::string& text);
};
