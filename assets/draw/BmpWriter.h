#pragma once
// Encoders for the two file formats the game reads: uncompressed 24-bit BMP
// pictures and a 16-colour icon with a see-through mask.
#include <cstdint>
#include <vector>

#include "assets/draw/Canvas24.h"

// Header, then rows bottom-up in blue, green, red order, each padded to 4 bytes.
std::vector<std::uint8_t> EncodeBmp24(const Canvas24& picture);

// The standard 16 colours, in index order, the icon is painted in.
const std::vector<Rgb>& IconPalette();

// An icon file holding one 4-bit picture: every colour must be in the
// IconPalette(); pixels marked in `seeThrough` (top row first) are stored as
// index 0 with their mask bit set. Width and height must be 1..255.
std::vector<std::uint8_t> EncodeIcon16(const Canvas24& picture, const std::vector<bool>& seeThrough);
