#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// The logical density an X11 desktop asks for.

// The `Xft.dpi` resource of the display, else the X server's own resolution,
// else 96. Never the monitor's physical size: desktops set these two to what
// their users chose.
int X11DesktopPixelsPerInch();
