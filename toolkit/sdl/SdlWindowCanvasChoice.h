#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Which canvas a new window gets.
#include <SDL.h>

#include <memory>

#include "toolkit/sdl/SdlWindowCanvas.h"

// The canvas for a new window: its software surface. Throws
// EWindowSystemError, saying why, when there is none.
std::unique_ptr<SdlWindowCanvas> CreateSdlWindowCanvas(SDL_Window* window);
