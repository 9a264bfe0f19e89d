#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// What a window tells an X11 window manager, set through Xlib where SDL 2.26
// says it wrongly or not at all.
#include <cstdint>
#include <string>

#include "toolkit/x11/X11Handle.h"

// Sets WM_NAME as ICCCM allows it (STRING where the title fits Latin-1,
// COMPOUND_TEXT otherwise, or STRING with '?' for the other characters where
// Xlib cannot open its locale tables) and _NET_WM_NAME (UTF8_STRING), in any locale.
// SDL types WM_NAME "UTF-8" in a UTF-8 locale, which no X client reads as a
// name, and drops a title outside ASCII in the C locale. `title` is UTF-8.
void SetX11Title(const X11Handle& window, const std::string& title);

enum class X11Role : std::uint8_t { Main, Dialog, ModalDialog };

// Says, before the window is first mapped, what kind of window this is. A
// dialog has the dialog type and no minimise or maximise button; a modal one
// also the modal state (it is transient for its owner already). A window
// without an owner loses the transient-for-root that SDL gives it on a server
// where no window manager has named the Motif hints yet.
void SetX11Role(const X11Handle& window, X11Role role);
