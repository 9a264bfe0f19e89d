#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// The keys of key messages as the toolkit's virtual-key codes, which are
// Windows' own, and the modifiers held with them.
#include "toolkit/base/Types.h"
#include "toolkit/win32/Win32Api.h"

class Win32Keys {
 public:
  // The key a WM_KEYDOWN, WM_KEYUP or WM_SYS... key message names in wParam.
  static Word VirtualKey(WPARAM wParam);
  // Shift, Ctrl and Alt as they were held when the message being handled
  // was sent.
  static TShiftState ShiftNow();
};
