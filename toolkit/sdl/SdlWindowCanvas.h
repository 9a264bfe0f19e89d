#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// How a window's pixels reach the screen: through the window system's own
// software surface.
#include <optional>
#include <span>

#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/loop/WindowSystem.h"

class SdlWindowCanvas {
 public:
  virtual ~SdlWindowCanvas() = default;
  // Memory of the window's own the framebuffer may draw into when it has
  // `size`; it lasts until this is asked again.
  virtual std::optional<PixelMemory> Pixels(TPoint size) = 0;
  // Shows `rects` of `pixels`, drawn into Pixels() or into memory of their own.
  virtual void Present(const Framebuffer& pixels, std::span<const TRect> rects) = 0;
};
