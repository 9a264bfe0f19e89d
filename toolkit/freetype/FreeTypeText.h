#pragma once
// Text rasterised with FreeType from a TrueType face, glyph by glyph: code
// page 1252 needs no shaping. Per pixel size it keeps the advance and box of
// every byte it has met, so measuring is a sum over the bytes, and renders
// glyphs once.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "toolkit/graphics/TextRenderer.h"

class FreeTypeText final : public TextRenderer {
 public:
  // Reads the font file's bytes where they are, so they must outlive the
  // renderer (the built-in font's are the program's own). Throws
  // EWindowSystemError when FreeType cannot load the face.
  explicit FreeTypeText(std::span<const std::uint8_t> fontFile);
  ~FreeTypeText() override;

  TPoint Extent(const TFont& font, std::string_view text) override;
  void Draw(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y, std::string_view text,
            const TFont& font) override;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};
