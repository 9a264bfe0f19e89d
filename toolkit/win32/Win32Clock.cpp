/*
 * Reads Windows' 64-bit tick count, which does not wrap after 49.7 days as the 32-bit one does.
 */
#include "toolkit/win32/Win32Clock.h"

#include "toolkit/win32/Win32Api.h"

Millis Win32Now() { return Millis{GetTickCount64()}; }
