#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// The window system's clock: milliseconds since Windows started, the clock
// of Now(), of the deadlines waited for and of the presses' times.
#include "toolkit/base/Types.h"

Millis Win32Now();
