#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The clipboard, through SDL.
#include <string>

class SdlClipboard {
 public:
  // Offers `text` (UTF-8) to other programs.
  static void SetText(const std::string& text);
};
