#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// A window of the program's that another X client destroyed (xdotool
// windowclose, say): how the backend hears of it, and keeping Xlib's error
// reports about it quiet. Each call does nothing on another video driver.
#include <SDL.h>

struct SDL_SysWMmsg;

// From now on an X error saying the window's X window is no window is dropped:
// requests SDL and the toolkit make on it before they learn it is gone fail.
void ForgiveErrorsOnceGone(SDL_Window* window);

// SDL hands over X's own events as window system messages from now on, for
// IsX11DestroyOf to look at.
void ReceiveX11Events();

// True when `message` is the X server's notice that `window`'s X window was
// destroyed.
bool IsX11DestroyOf(const SDL_SysWMmsg& message, SDL_Window* window);

// Readies a window another program destroyed for SDL_DestroyWindow. SDL waits
// there for the X server to report the window unmapped where it still counts
// it as shown, and the server never reports that of a window that is gone: a
// report of its own is put in Xlib's queue for the wait to find at once.
void ReadyGoneWindowForDestroy(SDL_Window* window);
