#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Keeps SDL 2.26 from scanning Xlib's whole event queue for every key release.
#include <SDL.h>

// SDL looks behind each key release for a press of the same key (an
// auto-repeat) by scanning every event Xlib holds, and reads more from the
// connection while it scans: a burst of input then takes time that grows with
// the square of its size. The window's key releases are marked as filtered
// instead, as an input method marks the keys it takes, and SDL reports those
// at once without the scan. The server reports auto-repeats as presses alone
// (SDL asks it to), so the scan has nothing to find. An input method puts its
// own filter in front whenever the window gets the focus: call this again
// then. Does nothing on another video driver.
void SkipKeyReleaseScan(SDL_Window* window);
