// The floor the game is measured against: an SDL2 program doing only what the
// game must. A 740 x 500 software window showing the game's background, an
// 80 x 130 rectangle moved by the arrow keys (its old and new place repainted),
// a 1000 ms timer started by Space and waited for with the exact time left,
// and an end on the close box or Escape. An Expose repaints the whole window.
// SDL_WaitEventTimeout sends a wake-up to the window, over a second display
// connection, for every event it queues while waiting, the close request
// included; the server may see it after the window is gone, and Xlib's default
// handler would end the program on that BadWindow. The game's handler, which
// drops just those errors, is installed here too, and so is every setting the
// game gives SDL and Xlib before they start (the empty Compose table, no
// signal handlers, no text input), so that both start alike.
// With --scale K (a denser desktop) the window is K times as large and the
// picture is magnified the simple way: each picture row is widened once into
// the window's first of its K rows, which the other K - 1 copy.
//   bare_sdl BACKGROUND.bmp [--scale K] [--exit-after-first-frame]
// The benchmark counts instructions inside the BareFullRepaint and BareKeyStep
// functions (callgrind --toggle-collect), so they are kept out of line.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "toolkit/x11/X11Errors.h"

namespace {

constexpr int kWidth = 740;
constexpr int kHeight = 500;
constexpr int kStep = 20;
constexpr Uint64 kTimerMillis = 1000;

struct Scene {
  int scale = 1;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Surface* background = nullptr;   // unmagnified, in the window's format
  SDL_Rect sprite{100, 200, 80, 130};  // unmagnified
};

SDL_Rect Magnified(const Scene& s, SDL_Rect r) {
  return {r.x * s.scale, r.y * s.scale, r.w * s.scale, r.h * s.scale};
}

// The background's part r (unmagnified, inside it) into the window.
void ShowBackground(Scene& s, SDL_Rect r) {
  if (s.scale == 1) {
    SDL_Rect to = r;
    SDL_BlitSurface(s.background, &r, s.surface, &to);
    return;
  }
  const int k = s.scale;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* from = static_cast<const Uint32*>(s.background->pixels) + y * (s.background->pitch / 4) + r.x;
    auto* first =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.surface->pixels) + y * k * s.surface->pitch) +
        r.x * k;
    Uint32* to = first;
    for (int x = 0; x < r.w; ++x)
      for (int copy = 0; copy < k; ++copy) *to++ = from[x];
    for (int copy = 1; copy < k; ++copy)
      std::memcpy(reinterpret_cast<Uint8*>(first) + copy * s.surface->pitch, first, r.w * k * sizeof(Uint32));
  }
}

void ShowSprite(Scene& s) {
  const SDL_Rect place = Magnified(s, s.sprite);
  SDL_FillRect(s.surface, &place, SDL_MapRGB(s.surface->format, 200, 40, 40));
}

[[gnu::noinline]] void BareFullRepaint(Scene& s) {
  ShowBackground(s, {0, 0, s.background->w, s.background->h});
  ShowSprite(s);
  SDL_UpdateWindowSurface(s.window);
}

// The sprite's old place gets the background back, its new place the sprite.
[[gnu::noinline]] void BareKeyStep(Scene& s, int dx, int dy) {
  const SDL_Rect old = s.sprite;
  ShowBackground(s, old);
  s.sprite.x += dx;
  s.sprite.y += dy;
  ShowSprite(s);
  const SDL_Rect rects[2] = {Magnified(s, old), Magnified(s, s.sprite)};
  SDL_UpdateWindowSurfaceRects(s.window, rects, 2);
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
  Scene s;
  bool firstFrameOnly = false;
  int arg = 2;
  for (; arg < argc; ++arg) {
    if (std::strcmp(argv[arg], "--exit-after-first-frame") == 0) firstFrameOnly = true;
    else if (std::strcmp(argv[arg], "--scale") == 0 && arg + 1 < argc) s.scale = std::atoi(argv[++arg]);
    else break;
  }
  if (argc < 2 || arg < argc || s.scale < 1 || s.scale > 4) {
    std::fprintf(stderr, "usage: %s BACKGROUND.bmp [--scale 1-4] [--exit-after-first-frame]\n", argv[0]);
    return 2;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  IgnoreErrorsAboutVanishedWindows();
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StopTextInput();
  s.window = SDL_CreateWindow("Bare SDL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth * s.scale,
                              kHeight * s.scale, 0);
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
