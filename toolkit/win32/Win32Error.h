#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// The error of a Win32 call that failed, named with Windows' error number.
#include <string>

#include "toolkit/base/Exceptions.h"

EWindowSystemError Win32Error(const std::string& what);
