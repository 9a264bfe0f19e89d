/*
 * Declares a text renderer that measures and draws strings through two overrides of TextRenderer.
 */
#pragma once
#include "TextRenderer.h"

class LegacyText final : public TextRenderer {
 public:
  TPoint Extent(const TFont& font, std::string_view text) override;
  void Draw(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y, std::string_view text,
            const TFont& font) override;
};
