#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// The window system on Win32, for the program to create without seeing Win32.
#include <memory>
#include <string>

#include "toolkit/loop/WindowSystem.h"

// Registers the window class; throws EWindowSystemError naming what failed.
std::unique_ptr<WindowSystem> CreateWin32WindowSystem();

// The running program file's path, as UTF-8.
std::string Win32ProgramFile();
