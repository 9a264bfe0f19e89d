#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// Every size of a window's icon for X11 window managers and task bars.
#include "toolkit/graphics/TIcon.h"
#include "toolkit/x11/X11Handle.h"

// Sets the window's _NET_WM_ICON to all the icon's sizes (SDL 2.26 sets only
// one); nothing for an empty icon.
void SetX11IconSizes(const X11Handle& window, const TIcon& icon);
