#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Finds out why an X display cannot be opened, after SDL has said little
// more than that its x11 driver is not available.
#include <string>

#include "toolkit/sdl/VideoDriver.h"

// Connects to `display` as Xlib does, and disconnects. The server's reason for
// a refusal, which libxcb writes to standard error, is caught and returned
// instead: the program's report says it.
ConnectionFault ProbeX11Display(const std::string& display);
