#pragma once
// Text rasterising behind a small interface, so that every platform can bring
// its own. The application owns one, made by its window system. Texts are
// one line of code page 1252. FreeType draws every font name with the
// built-in sans-serif face, GDI (on Windows) the font the name gives.
// TFont::Height follows the usual rule: negative is the character height in
// pixels without internal leading, positive includes it.
#include <cstdint>
#include <string_view>

#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/graphics/TFont.h"

class TextRenderer {
 public:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;
  virtual ~TextRenderer() = default;

  // Size in pixels of the text; an empty text is as high as a line.
  virtual TPoint Extent(const TFont& font, std::string_view text) = 0;
  // Draws the text in font.Color with its top-left corner at (x, y), cut to
  // `clip`, blending its coverage over what is there; all in the target's
  // device pixels, the font's height included.
  virtual void Draw(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y,
                    std::string_view text, const TFont& font) = 0;
};
