#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// How much a Wayland compositor magnifies its desktop: windows made for high
// density get buffers this many times their size in logical units.
// SDL reports each output's desktop mode in logical units and, where the
// output is scaled, its native mode beside it as the largest.
// Call once SDL's video is up on Wayland; 1 where nothing is scaled.
double WaylandDesktopScale();
