#include "toolkit/sdl/WindowCanvasChoice.h"

#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/sdl/RendererCanvas.h"
#include "toolkit/sdl/SurfaceCanvas.h"

std::unique_ptr<WindowCanvas> CreateWindowCanvas(SDL_Window* window) {
  // SDL makes a window's software surface on first request, where its video
  // driver has them (X11); Wayland's has none, and says nothing. A driver that
  // has them and fails (out of memory) says why: that is the report, not the
  // renderers' failures that would follow.
  SDL_ClearError();
  if (SDL_GetWindowSurface(window) != nullptr) return std::make_unique<SurfaceCanvas>(window);
  if (const std::string error = SDL_GetError(); !error.empty())
    throw EWindowSystemError("Cannot draw into a window: no software surface could be made (" + error + ")");
  return std::make_unique<RendererCanvas>(window);
}
