/*
 * Builds the whole PNG in memory: the picture is checked, its rows are gathered behind filter
 * bytes and compressed in one go, and each part is then wrapped as a chunk. Bad sizes and zlib
 * failures throw, so a caller never gets a partial file.
 */
#include "assets/draw/PngWriter.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Highest byte first, as PNG requires: 256 becomes 0, 0, 1, 0.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
}

// Length, type, data, and the checksum over type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, so an empty chunk stores 0.
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  // Remembered so that the checksum can start at the type and skip the length.
  const std::size_t typeAt = out.size();
  // Four characters only; the literal's closing zero stays out.
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The inner call yields the checksum's starting value.
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + typeAt, static_cast<uInt>(4 + data.size()));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaPicture& picture) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != width * height * 4)
    throw std::invalid_argument("EncodePng: the pixels do not fill the picture");

  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(picture.width));
  PutU32(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace

  // Each row starts with its filter type, 0: none.
  std::vector<std::uint8_t> rows;
  rows.reserve(height * (1 + width * 4));
  for (std::size_t y = 0; y < height; ++y) {
    rows.push_back(0);
    const auto row = picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * width * 4);
    rows.insert(rows.end(), row, row + static_cast<std::ptrdiff_t>(width * 4));
  }
  // An upper bound for the buffer; compress2 replaces it with the real length, to which the buffer
  // is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(packedSize);
  const int status =
      compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION);
  if (status != Z_OK) throw std::runtime_error("EncodePng: zlib failed with code " + std::to_string(status));
  packed.resize(packedSize);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}
