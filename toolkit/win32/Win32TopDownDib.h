#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// A 32-bit top-down bitmap in memory the program reads and writes: a pixel is
// 0xAARRGGBB as a 32-bit number, rows `width` pixels apart.
#include "toolkit/win32/Win32Api.h"

// Null when Windows cannot make it; `bits` then stays as it was.
HBITMAP CreateTopDownDib(int width, int height, void** bits);
