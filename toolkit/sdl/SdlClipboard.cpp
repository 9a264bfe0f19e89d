/*
 * Offers text to other programs through SDL, up to its first null character.
 */
#include "toolkit/sdl/SdlClipboard.h"

#include <SDL.h>

void SdlClipboard::SetText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }
