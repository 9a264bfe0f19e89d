/*
 * Turns a canvas into the bytes of a BMP or an icon file, wholly in memory. Both encoders work out
 * row and image sizes first, because the headers state them ahead of the pixels, then append
 * everything in file order. Nothing is patched afterwards, so the size sums and the loops that
 * emit the rows must agree.
 */
#include "assets/draw/BmpWriter.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Appends integers lowest byte first, whatever the machine's own byte order: U32(0x01020304) adds
// 04 03 02 01. It keeps a reference, so the vector must outlive it.
class ByteSink {
 public:
  explicit ByteSink(std::vector<std::uint8_t>& out) : out_(out) {}
  void U8(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v & 0xFFu)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }

 private:
  std::vector<std::uint8_t>& out_;
};

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// The icon directory's 6-byte header and its single 16-byte entry.
constexpr std::uint32_t kIconDirSize = 6 + 16;

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::uint32_t PaddedTo4(std::uint32_t bytes) { return (bytes + 3u) / 4u * 4u; }

// BITMAPINFOHEADER with no compression, no resolution and no colour counts.
void InfoHeader(ByteSink& s, int width, int height, std::uint32_t bitsPerPixel, std::uint32_t imageSize) {
  s.U32(kInfoHeaderSize);
  s.I32(width);
  s.I32(height);
  s.U16(1);  // planes
  s.U16(bitsPerPixel);
  s.U32(0);  // no compression
  s.U32(imageSize);
  s.I32(0);  // horizontal resolution
  s.I32(0);  // vertical resolution
  s.U32(0);  // colours used
  s.U32(0);  // important colours
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp24(const Canvas24& picture) {
  const auto width = static_cast<std::uint32_t>(picture.Width());
  const auto height = static_cast<std::uint32_t>(picture.Height());
  // A row of 739 pixels has 2217 bytes of colour and is stored as 2220, the last three being
  // zeros.
  const std::uint32_t rowBytes = PaddedTo4(width * 3u);
  const std::uint32_t imageSize = rowBytes * height;
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;

  std::vector<std::uint8_t> out;
  out.reserve(offset + imageSize);
  ByteSink s(out);
  s.U8('B');
  s.U8('M');
  s.U32(offset + imageSize);
  s.U16(0);
  s.U16(0);
  s.U32(offset);
  InfoHeader(s, picture.Width(), picture.Height(), 24, imageSize);
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb c = picture.At(x, y);
      s.U8(c.b);
      s.U8(c.g);
      s.U8(c.r);
    }
    for (std::uint32_t pad = width * 3u; pad < rowBytes; ++pad) s.U8(0);
  }
  return out;
}

const std::vector<Rgb>& IconPalette() {
  static const std::vector<Rgb> palette{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  return palette;
}

// For a 32 x 32 icon a colour row is 16 bytes and a mask row 4, so the image takes 640 bytes and
// the resource 40 + 64 + 640 = 744.
std::vector<std::uint8_t> EncodeIcon16(const Canvas24& picture, const std::vector<bool>& seeThrough) {
  const int width = picture.Width();
  const int height = picture.Height();
  // Each side is stored in one byte. Sizes below 1 cannot arrive here, as the canvas's constructor
  // rejects them.
  if (width > 255 || height > 255) throw std::invalid_argument("EncodeIcon16: icon too large");
  // The mask is indexed without a bounds check below, so its size has to match first.
  if (seeThrough.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("EncodeIcon16: mask size differs from the picture");
  const auto w = static_cast<std::uint32_t>(width);
  const auto h = static_cast<std::uint32_t>(height);
  const std::uint32_t colourRow = PaddedTo4((w + 1u) / 2u);
  const std::uint32_t maskRow = PaddedTo4((w + 7u) / 8u);
  const std::uint32_t imageSize = (colourRow + maskRow) * h;
  const std::uint32_t paletteBytes = 16u * 4u;
  const std::uint32_t resourceSize = kInfoHeaderSize + paletteBytes + imageSize;

  const std::vector<Rgb>& palette = IconPalette();
  auto clear = [&](int x, int y) {
    return seeThrough[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)];
  };
  // The mask is looked at before the colour, so a see-through pixel may have a colour outside the
  // palette.
  auto index = [&](int x, int y) -> std::uint32_t {
    if (clear(x, y)) return 0;
    const auto it = std::find(palette.begin(), palette.end(), picture.At(x, y));
    if (it == palette.end()) throw std::invalid_argument("EncodeIcon16: colour not in palette");
    return static_cast<std::uint32_t>(it - palette.begin());
  };

  std::vector<std::uint8_t> out;
  out.reserve(kIconDirSize + resourceSize);
  ByteSink s(out);
  s.U16(0);  // reserved
  s.U16(1);  // icon
  s.U16(1);  // one image
  s.U8(w);
  s.U8(h);
  s.U8(16);  // colours
  s.U8(0);   // reserved
  s.U16(1);  // planes
  s.U16(4);  // bits per pixel
  s.U32(resourceSize);
  s.U32(kIconDirSize);
  // The height counts the colour rows and the mask rows together.
  InfoHeader(s, width, 2 * height, 4, imageSize);
  for (const Rgb& c : palette) {
    s.U8(c.b);
    s.U8(c.g);
    s.U8(c.r);
    s.U8(0);
  }
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(colourRow, 0);
    // Two pixels share a byte, the left one in the high four bits: x = 5 goes to the low half of
    // byte 2.
    for (int x = 0; x < width; ++x)
      row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(index(x, y) << (x % 2 == 0 ? 4 : 0));
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = height - 1; y >= 0; --y) {
    // One bit a pixel, leftmost highest: x = 10 sets 0x20 in byte 1.
    std::vector<std::uint8_t> row(maskRow, 0);
    for (int x = 0; x < width; ++x)
      if (clear(x, y)) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}
