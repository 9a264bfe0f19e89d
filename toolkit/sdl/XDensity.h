#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The logical density an X11 desktop asks for.

// The `Xft.dpi` resource of the display, else the X server's own resolution,
// else 96. Never the monitor's physical size: desktops set these two to what
// their users chose.
int XDesktopPixelsPerInch();
