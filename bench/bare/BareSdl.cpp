// The floor the game is measured against: an SDL2 program doing only what the
// game must. A 740 x 500 software window showing the game's background, an
// 80 x 130 rectangle moved by the arrow keys (its old and new place repainted),
// a 1000 ms timer started by Space and waited for with the exact time left,
// and an end on the close box or Escape. An Expose repaints the whole window.
// SDL_WaitEventTimeout sends a wake-up to the window, over a second display
// connection, for every event it queues while waiting, the close request
// included; the server may see it after the window is gone, and Xlib's default
// handler would end the program on that BadWindow. The game's handler, which
// drops just those errors, is installed here too.
//   bare_sdl BACKGROUND.bmp [--exit-after-first-frame]
// The benchmark counts instructions inside the BareFullRepaint and BareKeyStep
// functions (callgrind --toggle-collect), so they are kept out of line.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "toolkit/sdl/XErrors.h"

namespace {

constexpr int kWidth = 740;
constexpr int kHeight = 500;
constexpr int kStep = 20;
constexpr Uint64 kTimerMillis = 1000;

struct Scene {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Surface* background = nullptr;
  SDL_Rect sprite{100, 200, 80, 130};
};

[[gnu::noinline]] void BareFullRepaint(Scene& s) {
  SDL_BlitSurface(s.background, nullptr, s.surface, nullptr);
  SDL_FillRect(s.surface, &s.sprite, SDL_MapRGB(s.surface->format, 200, 40, 40));
  SDL_UpdateWindowSurface(s.window);
}

// The sprite's old place gets the background back, its new place the sprite.
[[gnu::noinline]] void BareKeyStep(Scene& s, int dx, int dy) {
  SDL_Rect rects[2] = {s.sprite, s.sprite};
  rects[1].x += dx;
  rects[1].y += dy;
  SDL_Rect old = rects[0];
  SDL_BlitSurface(s.background, &rects[0], s.surface, &old);
  SDL_FillRect(s.surface, &rects[1], SDL_MapRGB(s.surface->format, 200, 40, 40));
  SDL_UpdateWindowSurfaceRects(s.window, rects, 2);
  s.sprite = rects[1];
}

bool HandleKey(Scene& s, SDL_Keycode key, Uint64& deadline) {
  switch (key) {
    case SDLK_ESCAPE: return false;
    case SDLK_LEFT: BareKeyStep(s, -kStep, 0); break;
    case SDLK_RIGHT: BareKeyStep(s, kStep, 0); break;
    case SDLK_UP: BareKeyStep(s, 0, -kStep); break;
    case SDLK_DOWN: BareKeyStep(s, 0, kStep); break;
    case SDLK_SPACE: deadline = SDL_GetTicks64() + kTimerMillis; break;
    default: break;
  }
  return true;
}

// Handles one event; false once the program is to end.
bool Handle(Scene& s, const SDL_Event& e, Uint64& deadline) {
  if (e.type == SDL_QUIT) return false;
  if (e.type == SDL_KEYDOWN) return HandleKey(s, e.key.keysym.sym, deadline);
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) BareFullRepaint(s);
  return true;
}

void Run(Scene& s) {
  Uint64 deadline = 0;  // 0: the timer is stopped
  for (;;) {
    int timeout = -1;
    if (deadline != 0) {
      const Uint64 now = SDL_GetTicks64();
      // Due: the tick restarts the timer, as the game's beam timer does.
      if (now >= deadline) deadline += kTimerMillis * ((now - deadline) / kTimerMillis + 1);
      timeout = static_cast<int>(deadline - now);
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout) != 0 && !Handle(s, e, deadline)) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s BACKGROUND.bmp [--exit-after-first-frame]\n", argv[0]);
    return 2;
  }
  const bool firstFrameOnly = argc > 2 && std::strcmp(argv[2], "--exit-after-first-frame") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  IgnoreErrorsAboutVanishedWindows();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_EventState(SDL_TEXTINPUT, SDL_DISABLE);
  Scene s;
  s.window =
      SDL_CreateWindow("Bare SDL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
  s.surface = s.window != nullptr ? SDL_GetWindowSurface(s.window) : nullptr;
  SDL_Surface* loaded = s.surface != nullptr ? SDL_LoadBMP(argv[1]) : nullptr;
  if (loaded != nullptr) s.background = SDL_ConvertSurface(loaded, s.surface->format, 0);
  SDL_FreeSurface(loaded);
  if (s.background == nullptr) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  BareFullRepaint(s);
  if (!firstFrameOnly) Run(s);
  SDL_FreeSurface(s.background);
  SDL_DestroyWindow(s.window);
  SDL_Quit();
  return 0;
}
