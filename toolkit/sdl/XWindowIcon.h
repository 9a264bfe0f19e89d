#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Every size of a window's icon for X11 window managers and task bars.
#include <SDL.h>

#include "toolkit/graphics/TIcon.h"

// Sets the window's _NET_WM_ICON to all the icon's sizes (SDL 2.26 sets only
// one). False, doing nothing, when the window is not on X11.
bool SetXWindowIconSizes(SDL_Window* window, const TIcon& icon);
