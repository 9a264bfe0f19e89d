#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Translates SDL's key symbols and scancodes to the toolkit's virtual-key codes.
#include <SDL.h>

#include <optional>

#include "toolkit/base/Types.h"

class SdlKeys {
 public:
  // The virtual-key code of a pressed key, or nothing for a key no handler knows.
  // Letters follow the keyboard layout where it gives a Latin letter and the key's
  // position otherwise; digits and punctuation are named by their position on a US
  // keyboard; every other key by what it does, so that remapped keys keep their meaning.
  // The keypad gives its digit codes, as with Num Lock on.
  static std::optional<Word> VirtualKey(SDL_Keycode sym, SDL_Scancode scancode);

  // With Num Lock off the keypad's digits and decimal point act as the cursor and
  // editing keys printed on them; any other code comes back unchanged.
  static Word KeypadWithoutNumLock(Word key);
};
