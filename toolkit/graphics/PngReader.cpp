#include "toolkit/graphics/PngReader.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/base/Exceptions.h"

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestSide = 4096;  // far beyond any icon; keeps the sizes below in range

std::uint32_t ReadBe32(std::span<const std::uint8_t> d, std::size_t at) {
  return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) |
         std::uint32_t{d[at + 3]};
}

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::size_t channels = 0;  // 3: red, green, blue; 4: and alpha

  [[nodiscard]] std::size_t RowBytes() const { return width * channels; }
};

// What the chunks of a file hold: the header and the compressed pixel data.
struct Chunks {
  Header header;
  std::vector<std::uint8_t> packed;
};

// The error for `what`, saying `why` it cannot be read.
EReadError Unreadable(const std::string& what, const std::string& why) {
  return EReadError{"PNG picture " + what + " is unreadable: " + why};
}

// The header chunk's data: the size and form of the picture, only those read here.
Header ReadHeader(std::span<const std::uint8_t> data, const std::string& what) {
  if (data.size() != 13) throw Unreadable(what, "bad header");
  Header header;
  header.width = ReadBe32(data, 0);
  header.height = ReadBe32(data, 4);
  if (header.width == 0 || header.height == 0 || header.width > kLargestSide || header.height > kLargestSide)
    throw Unreadable(what, "bad size");
  const std::uint8_t depth = data[8];
  const std::uint8_t colourType = data[9];
  if (depth != 8 || (colourType != 2 && colourType != 6))
    throw Unreadable(what, "not 8-bit red, green and blue (with or without alpha)");
  if (data[10] != 0 || data[11] != 0) throw Unreadable(what, "unknown compression or filter method");
  if (data[12] != 0) throw Unreadable(what, "interlaced");
  header.channels = colourType == 6 ? 4 : 3;
  return header;
}

// Reads the chunks after the signature up to the end chunk, checking each
// one's length and checksum; the header must come first.
Chunks ReadChunks(std::span<const std::uint8_t> file, const std::string& what) {
  Chunks chunks;
  bool ended = false;
  for (std::size_t at = kSignature.size(); !ended;) {
    if (file.size() - at < 12) throw Unreadable(what, "chunk cut short");
    const std::uint32_t length = ReadBe32(file, at);
    if (length > file.size() - at - 12) throw Unreadable(what, "chunk cut short");
    const auto type = file.subspan(at + 4, 4);
    const auto data = file.subspan(at + 8, length);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), type.data(), 4 + length);
    if (crc != ReadBe32(file, at + 8 + length)) throw Unreadable(what, "checksum of a chunk is wrong");
    const std::string name(type.begin(), type.end());
    if (at == kSignature.size() && name != "IHDR") throw Unreadable(what, "no header first");
    if (name == "IHDR") {
      chunks.header = ReadHeader(data, what);
    } else if (name == "IDAT") {
      chunks.packed.insert(chunks.packed.end(), data.begin(), data.end());
    } else if (name == "IEND") {
      ended = true;
    } else if ((type[0] & 0x20) == 0 && name != "PLTE") {
      // An upper-case first letter marks a chunk a reader must understand.
      throw Unreadable(what, "unknown critical chunk " + name);
    }
    at += 12 + length;
  }
  return chunks;
}

// The rows still filtered, every one starting with a byte naming its filter.
std::vector<std::uint8_t> Inflate(const Chunks& chunks, const std::string& what) {
  std::vector<std::uint8_t> rows(chunks.header.height * (1 + chunks.header.RowBytes()));
  uLongf unpackedSize = rows.size();
  if (uncompress(rows.data(), &unpackedSize, chunks.packed.data(), chunks.packed.size()) != Z_OK ||
      unpackedSize != rows.size())
    throw Unreadable(what, "compressed pixel data damaged or cut short");
  return rows;
}

// The predictor a row was filtered with, from the pixel to the left (a),
// above (b) and above left (c).
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes the filter of `row` in place, the filter byte standing just before
// it. Each byte was stored less a prediction from the byte to its left (a),
// above (b) and above left (c); zero outside the picture.
void Unfilter(std::uint8_t* row, const std::uint8_t* above, const Header& header, const std::string& what) {
  const std::size_t rowBytes = header.RowBytes();
  const std::size_t bpp = header.channels;
  const auto left = [&](std::size_t i) { return i >= bpp ? row[i - bpp] : 0; };
  const auto aboveLeft = [&](std::size_t i) { return i >= bpp ? above[i - bpp] : 0; };
  switch (const std::uint8_t filter = row[-1]) {
    case 0: break;
    case 1:
      for (std::size_t i = bpp; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
      break;
    case 2:
      for (std::size_t i = 0; i < rowBytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
      break;
    case 3:
      for (std::size_t i = 0; i < rowBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + (left(i) + above[i]) / 2);
      break;
    case 4:
      for (std::size_t i = 0; i < rowBytes; ++i)
        row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left(i), above[i], aboveLeft(i)));
      break;
    default: throw Unreadable(what, "unknown row filter " + std::to_string(filter));
  }
}

// Writes an unfiltered row to `out` as ARGB pixels, opaque without alpha.
void ToArgb(const std::uint8_t* row, const Header& header, std::uint32_t* out) {
  const std::size_t bpp = header.channels;
  for (const std::uint8_t* p = row; p != row + header.RowBytes(); p += bpp) {
    const std::uint32_t alpha = bpp == 4 ? p[3] : 0xFFu;
    *out++ = (alpha << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
}

}  // namespace

ArgbPicture ReadPng(std::span<const std::uint8_t> file, const std::string& what) {
  if (file.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), file.begin()))
    throw Unreadable(what, "no PNG signature");
  const Chunks chunks = ReadChunks(file, what);
  const Header& header = chunks.header;
  std::vector<std::uint8_t> rows = Inflate(chunks, what);
  // Each row is unfiltered from the one above it, already unfiltered.
  const std::size_t rowBytes = header.RowBytes();
  const std::vector<std::uint8_t> noRow(rowBytes, 0);  // above the first row
  const std::uint8_t* above = noRow.data();
  ArgbPicture picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  picture.Pixels.resize(static_cast<std::size_t>(header.width) * header.height);
  for (std::size_t y = 0; y < header.height; ++y) {
    std::uint8_t* row = rows.data() + y * (1 + rowBytes) + 1;
    Unfilter(row, above, header, what);
    ToArgb(row, header, picture.Pixels.data() + y * header.width);
    above = row;
  }
  return picture;
}
