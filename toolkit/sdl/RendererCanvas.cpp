#include "toolkit/sdl/RendererCanvas.h"

#include <string>

#include "toolkit/base/Exceptions.h"

RendererCanvas::RendererCanvas(SDL_Window* window) {
  // SDL's own choice of renderer reports only that none matched: each is
  // tried here, so that the report says why each failed.
  std::string failures;
  for (int i = 0; i < SDL_GetNumRenderDrivers() && renderer_ == nullptr; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) continue;
    // Without vertical sync: presenting never waits on the compositor.
    renderer_ = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr)
      failures += (failures.empty() ? "" : "; ") + std::string(info.name) + ": " + SDL_GetError();
  }
  if (renderer_ == nullptr)
    throw EWindowSystemError(
        "Cannot draw into a window: the window system offers no software surface, and no "
        "accelerated renderer could be made (" +
        (failures.empty() ? std::string("SDL has none") : failures) + ")");
}

RendererCanvas::~RendererCanvas() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
}

bool RendererCanvas::Fit(TPoint size) {
  if (texture_ != nullptr && size.X == textureSize_.X && size.Y == textureSize_.Y) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size.X, size.Y);
  textureSize_ = size;
  return texture_ != nullptr;
}

void RendererCanvas::Present(const Framebuffer& pixels, std::span<const TRect> rects) {
  const TRect bounds = pixels.DeviceBounds();
  if (bounds.IsEmpty()) return;
  const bool fresh = texture_ == nullptr || textureSize_.X != pixels.DeviceWidth() ||
                     textureSize_.Y != pixels.DeviceHeight();
  if (!Fit({pixels.DeviceWidth(), pixels.DeviceHeight()})) return;
  const auto upload = [&](const TRect& r) {
    const SDL_Rect area{static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
                        static_cast<int>(r.Bottom - r.Top)};
    SDL_UpdateTexture(texture_, &area, pixels.Row(area.y) + area.x,
                      static_cast<int>(pixels.Pitch() * sizeof(TColor)));
  };
  // A new texture holds nothing yet: it takes the whole picture.
  if (fresh) upload(bounds);
  else
    for (const TRect& rect : rects) {
      const TRect r = rect.Intersect(bounds);
      if (!r.IsEmpty()) upload(r);
    }
  // The drawable follows the window's size and its output's scale; the
  // renderer learns of neither, as the toolkit takes every window event.
  TPoint output;
  if (SDL_GetRendererOutputSize(renderer_, &output.X, &output.Y) == 0 &&
      (output.X != outputSize_.X || output.Y != outputSize_.Y)) {
    SDL_RenderSetViewport(renderer_, nullptr);
    outputSize_ = output;
  }
  // The back buffer is undefined after a swap: the whole texture is drawn.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}
