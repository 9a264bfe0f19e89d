/*
 * Wraps the linked-in font array in a span, without copying it, and builds the FreeType text
 * renderer over it.
 */
#include "toolkit/freetype/BuiltInFont.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "toolkit/freetype/FreeTypeText.h"

extern const std::uint8_t kSansFont[];
extern const std::size_t kSansFont_size;

std::unique_ptr<TextRenderer> CreateBuiltInFontText() {
  return std::make_unique<FreeTypeText>(std::span<const std::uint8_t>(kSansFont, kSansFont_size));
}
