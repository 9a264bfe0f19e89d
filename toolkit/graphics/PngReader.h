#pragma once
// Reads PNG pictures in the forms desktop icons come in: 8 bits per channel,
// red-green-blue with or without alpha, not interlaced.
#include <cstdint>
#include <span>
#include <string>

#include "toolkit/graphics/ArgbPicture.h"

// Throws EReadError naming `what` when the data is no such picture, or is
// damaged (a checksum, the compressed data or a chunk cut short).
ArgbPicture ReadPng(std::span<const std::uint8_t> file, const std::string& what);
