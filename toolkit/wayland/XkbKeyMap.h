#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// Translates xkbcommon's key symbols and the kernel's key codes to the
// toolkit's virtual-key codes, as the X11 backend does with SDL's.
#include <cstdint>
#include <optional>

#include "toolkit/base/Types.h"

// The virtual-key code of a pressed key, or nothing for a key no handler
// knows. `sym` is what the layout gives the key without Shift (the keypad's
// with the state of Num Lock), `evdevCode` the key's place on the keyboard
// (the kernel's code: xkbcommon's keycode less 8). Letters follow the layout
// where it gives a Latin letter and the key's place otherwise; digits and
// punctuation are named by their place on a US keyboard; every other key by
// what it does.
std::optional<Word> VirtualKeyFromXkb(std::uint32_t sym, std::uint32_t evdevCode);

// True for the keypad's symbols, which depend on Num Lock rather than on the
// layout's first level.
bool IsKeypadSymbol(std::uint32_t sym);
