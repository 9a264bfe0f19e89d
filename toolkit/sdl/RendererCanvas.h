#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// A window painted through an accelerated SDL renderer (OpenGL): the
// framebuffer's changed rectangles go into a texture of its size, which then
// covers the window's drawable. For window systems with no software surface.
#include <SDL.h>

#include "toolkit/sdl/WindowCanvas.h"

class RendererCanvas : public WindowCanvas {
 public:
  // Throws EWindowSystemError when no accelerated renderer can be made.
  explicit RendererCanvas(SDL_Window* window);
  RendererCanvas(const RendererCanvas&) = delete;
  RendererCanvas& operator=(const RendererCanvas&) = delete;
  ~RendererCanvas() override;

  // The framebuffer keeps memory of its own: a texture's cannot be read back.
  std::optional<PixelMemory> Pixels(TPoint /*size*/) override { return std::nullopt; }
  void Present(const Framebuffer& pixels, std::span<const TRect> rects) override;

 private:
  // Makes the texture `size` big; false when the renderer cannot.
  bool Fit(TPoint size);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  TPoint textureSize_{};
  TPoint outputSize_{};
};
