/*
 * Assembles integers byte by byte, so the result depends on neither the host's byte order nor the
 * data's alignment.
 */
#pragma once
// Reading little-endian fields of stored files (bitmaps, icons).
#include <cstddef>
#include <cstdint>
#include <span>

inline std::uint16_t ReadLe16(std::span<const std::uint8_t> d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

inline std::uint32_t ReadLe32(std::span<const std::uint8_t> d, std::size_t at) {
  // Widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit an int.
  return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8) | (std::uint32_t{d[at + 2]} << 16) |
         (std::uint32_t{d[at + 3]} << 24);
}
