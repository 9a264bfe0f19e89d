#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// A window painted through SDL's window surface: on X11 shared memory the
// framebuffer draws into directly.
#include <SDL.h>

#include "toolkit/sdl/SdlWindowCanvas.h"

class SdlSurfaceCanvas : public SdlWindowCanvas {
 public:
  explicit SdlSurfaceCanvas(SDL_Window* window) : window_(window) {}
  std::optional<PixelMemory> Pixels(TPoint size) override;
  void Present(const Framebuffer& pixels, std::span<const TRect> rects) override;

 private:
  // The surface `pixels` were drawn into, if they were.
  [[nodiscard]] SDL_Surface* DrawnInto(const Framebuffer& pixels) const;

  SDL_Window* window_;
  // The surface handed out as window memory. Only Pixels asks SDL for the
  // window's surface again (which may free the old one) while it is here.
  SDL_Surface* handedOut_ = nullptr;
};
