#pragma once
// Text in the sans-serif face built into the program (DejaVu Sans).
#include <memory>

#include "toolkit/graphics/TextRenderer.h"

std::unique_ptr<TextRenderer> CreateBuiltInFontText();
