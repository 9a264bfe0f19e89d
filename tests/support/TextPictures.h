#pragma once
// Texts drawn on white by a text renderer, and their pixels, for comparing.
#include <string_view>
#include <vector>

#include "toolkit/graphics/TextRenderer.h"

constexpr TColor kWhite = RGB(255, 255, 255);

// The text on white, in a frame as large as its extent.
inline Framebuffer TextPicture(TextRenderer& text, std::string_view s, const TFont& font) {
  const TPoint size = text.Extent(font, s);
  Framebuffer frame(size.X, size.Y, kWhite);
  text.Draw(frame, frame.DeviceBounds(), 0, 0, s, font);
  return frame;
}

// Every pixel, row after row.
inline std::vector<TColor> PixelsOf(const Framebuffer& frame) {
  std::vector<TColor> pixels;
  for (int y = 0; y < frame.DeviceHeight(); ++y)
    pixels.insert(pixels.end(), frame.Row(y), frame.Row(y) + frame.DeviceWidth());
  return pixels;
}
