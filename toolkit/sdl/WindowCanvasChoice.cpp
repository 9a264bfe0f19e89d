#include "toolkit/sdl/WindowCanvasChoice.h"

#include "toolkit/sdl/RendererCanvas.h"
#include "toolkit/sdl/SurfaceCanvas.h"

std::unique_ptr<WindowCanvas> CreateWindowCanvas(SDL_Window* window) {
  // SDL makes a window's software surface on first request, where its video
  // driver has them (X11); Wayland's has none.
  if (SDL_GetWindowSurface(window) != nullptr) return std::make_unique<SurfaceCanvas>(window);
  return std::make_unique<RendererCanvas>(window);
}
