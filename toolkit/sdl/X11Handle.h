#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The Xlib display and window behind an SDL window.
#include <SDL.h>
#include <X11/Xlib.h>

#include <optional>

struct X11Handle {
  Display* display = nullptr;
  Window window = 0;
};

// Nothing when the window is not on the X11 video driver.
std::optional<X11Handle> X11HandleOf(SDL_Window* window);
