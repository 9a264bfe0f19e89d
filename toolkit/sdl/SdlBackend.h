#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The window system on SDL2, for the program to create without seeing SDL.
#include <memory>

#include "toolkit/loop/WindowSystem.h"

// Opens the display; throws EWindowSystemError naming what failed when there
// is none to open.
std::unique_ptr<WindowSystem> CreateSdlWindowSystem();
