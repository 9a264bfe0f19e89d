#include "toolkit/sdl/WaylandScale.h"

#include <SDL.h>

#include <algorithm>

double WaylandDesktopScale() {
  double scale = 1.0;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_DisplayMode desktop{};
    SDL_DisplayMode largest{};
    if (SDL_GetDesktopDisplayMode(display, &desktop) != 0 || desktop.w <= 0) continue;
    if (SDL_GetDisplayMode(display, 0, &largest) != 0) continue;
    // SDL magnifies a window by the largest scale of all outputs.
    scale = std::max(scale, static_cast<double>(largest.w) / desktop.w);
  }
  return scale;
}
