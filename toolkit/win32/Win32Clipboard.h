#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// Text put on the Windows clipboard, waiting a moment for a program that
// holds it.
#include <string>

#include "toolkit/win32/Win32Api.h"

class Win32Clipboard {
 public:
  // Puts `text` (UTF-8) on the clipboard as `owner`'s. Another program may
  // have the clipboard open for a moment, so opening it is tried again for
  // up to about 100 ms. A copy that fails is said where the program's
  // messages go (standard error); the game goes on.
  static void SetText(HWND owner, const std::string& text);
};
