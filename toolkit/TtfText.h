#pragma once
// One-line code page 1252 texts in the built-in sans-serif face, drawn with
// SDL_ttf, until the application owns a TextRenderer.
#include <cstdint>
#include <string>

#include "Framebuffer.h"
#include "TFont.h"

// Size in pixels of the text; an empty text is as high as a line.
TPoint TextExtent(const TFont& font, const std::string& text);
// Draws the text with its top-left corner at (x, y), cut to `clip`, all in
// the target's device pixels.
void RenderText(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y,
                const std::string& text, const TFont& font);
