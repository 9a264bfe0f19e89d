#include "toolkit/sdl/SdlSurfaceCanvas.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copies `area` of the framebuffer (0x00RRGGBB) to the same place on the surface.
// X11 surfaces hold the same layout, so rows are copied as they are; any other
// format goes through SDL's converting blit.
void CopyPixels(const Framebuffer& pixels, SDL_Surface& surface, const SDL_Rect& area) {
  constexpr std::size_t kPixelBytes = sizeof(TColor);
  if (surface.format->format == SDL_PIXELFORMAT_RGB888) {
    auto* base = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = area.y; y < area.y + area.h; ++y)
      std::memcpy(base + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.pitch) +
                      static_cast<std::size_t>(area.x) * kPixelBytes,
                  pixels.Row(y) + area.x, static_cast<std::size_t>(area.w) * kPixelBytes);
    return;
  }
  // SDL only reads from the wrapped pixels.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<TColor*>(pixels.Row(0)), pixels.DeviceWidth(), pixels.DeviceHeight(), 32,
      static_cast<int>(pixels.Pitch() * kPixelBytes), SDL_PIXELFORMAT_RGB888);
  if (source == nullptr) return;
  SDL_Rect from = area;
  SDL_Rect to = area;
  SDL_BlitSurface(source, &from, &surface, &to);
  SDL_FreeSurface(source);
}

}  // namespace

std::optional<PixelMemory> SdlSurfaceCanvas::Pixels(TPoint size) {
  handedOut_ = nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // Only a surface in the framebuffer's own pixel layout and size will do.
  if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface) ||
      surface->w != size.X || surface->h != size.Y || surface->pitch % static_cast<int>(sizeof(TColor)) != 0)
    return std::nullopt;
  handedOut_ = surface;
  return PixelMemory{static_cast<TColor*>(surface->pixels),
                     static_cast<std::size_t>(surface->pitch) / sizeof(TColor)};
}

SDL_Surface* SdlSurfaceCanvas::DrawnInto(const Framebuffer& pixels) const {
  if (handedOut_ == nullptr || pixels.DeviceHeight() == 0 || handedOut_->pixels != pixels.Row(0))
    return nullptr;
  return handedOut_;
}

void SdlSurfaceCanvas::Present(const Framebuffer& pixels, std::span<const TRect> rects) {
  SDL_Surface* surface = DrawnInto(pixels);
  const bool copy = surface == nullptr;
  if (copy) {
    // Fetched every time: a resize replaces the surface, freeing the old one.
    handedOut_ = nullptr;
    surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
  }
  const TRect bounds = pixels.DeviceBounds().Intersect({0, 0, surface->w, surface->h});
  std::vector<SDL_Rect> updated;
  updated.reserve(rects.size());
  for (const TRect& rect : rects) {
    const TRect r = rect.Intersect(bounds);
    if (r.IsEmpty()) continue;
    const SDL_Rect area{static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Right - r.Left),
                        static_cast<int>(r.Bottom - r.Top)};
    if (copy) CopyPixels(pixels, *surface, area);
    updated.push_back(area);
  }
  // After a resize SDL refuses a surface it is about to replace; the new
  // size's repaint follows.
  if (!updated.empty())
    SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
}
