#include "toolkit/sdl/SdlWindowCanvasChoice.h"

#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/sdl/SdlSurfaceCanvas.h"

std::unique_ptr<SdlWindowCanvas> CreateSdlWindowCanvas(SDL_Window* window) {
  // SDL makes a window's software surface on first request (on X11, in
  // shared memory); where it cannot (out of memory), it says why.
  SDL_ClearError();
  if (SDL_GetWindowSurface(window) != nullptr) return std::make_unique<SdlSurfaceCanvas>(window);
  const std::string error = SDL_GetError();
  throw EWindowSystemError("Cannot draw into a window: no software surface could be made (" +
                           (error.empty() ? std::string("SDL says nothing") : error) + ")");
}
