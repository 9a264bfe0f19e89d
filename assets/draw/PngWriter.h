#pragma once
// Encoder for the desktop icons: PNG, 8-bit red, green, blue and alpha.
#include <cstdint>
#include <vector>

#include "assets/draw/RgbaPicture.h"

// Signature, header, one data chunk compressed by zlib at its best level
// (every row unfiltered), end. The same picture always gives the same bytes
// with the same zlib.
std::vector<std::uint8_t> EncodePng(const RgbaPicture& picture);
