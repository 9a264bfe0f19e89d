#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// Text put on the Windows clipboard, waiting a moment for a program that
// holds it.
#include <string>

#include "toolkit/win32/Win32Api.h"

// Puts `text` (UTF-16) on the clipboard as `owner`'s. Another program may
// have the clipboard open for a moment, so opening it is tried again for up
// to about 100 ms. Returns what failed, or an empty string once done.
std::string PutClipboardText(HWND owner, const std::wstring& text);
