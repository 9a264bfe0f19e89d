// PNG pictures as icons come in, and an icon's sizes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/graphics/PngReader.h"
#include "toolkit/graphics/TIcon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, the order PNG uses: 3 becomes 0, 0, 0, 3. The shift is signed so
// that the loop can end at -8.
void PutU32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One stored chunk; `crcFlip` damages its checksum.
struct Chunk {
  std::string type;
  Bytes data;
  // XORed into the right checksum: 0 leaves it intact, 1 flips its lowest bit.
  std::uint32_t crcFlip = 0;
};

// Puts the chunks out in the order given and checks neither order nor content, which lets the
// tests build malformed files too.
Bytes Png(const std::vector<Chunk>& chunks) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Chunk& c : chunks) {
    // The length counts the data alone, without the four type letters.
    PutU32(out, static_cast<std::uint32_t>(c.data.size()));
    // Type and data are joined first because the checksum runs over both, but not over the length.
    Bytes typed(c.type.begin(), c.type.end());
    typed.insert(typed.end(), c.data.begin(), c.data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32(out,
           static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))) ^ c.crcFlip);
  }
  return out;
}

// The defaults describe 8-bit RGBA without interlacing; a test overrides just the field it is
// about. The result is 13 bytes long.
Bytes Header(std::uint32_t width, std::uint32_t height, std::uint8_t depth = 8, std::uint8_t colourType = 6,
             std::uint8_t interlace = 0) {
  Bytes h;
  PutU32(h, width);
  PutU32(h, height);
  h.insert(h.end(), {depth, colourType, 0, 0, interlace});
  return h;
}

Bytes Deflate(const Bytes& raw) {
  // The buffer starts at the worst-case size; compress then overwrites size with the length really
  // used, and the resize below drops the unused tail.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
  packed.resize(size);
  return packed;
}

// The predictor of the PNG "Paeth" filter, from left, above and above-left.
int Predict(int left, int above, int aboveLeft) {
  // Computed in int, since the estimate can fall below 0 or exceed 255.
  const int estimate = left + above - aboveLeft;
  const int toLeft = std::abs(estimate - left);
  const int toAbove = std::abs(estimate - above);
  const int toAboveLeft = std::abs(estimate - aboveLeft);
  // The order of the comparisons settles ties: left, then above, then above-left. With left 110,
  // above 80 and above-left 100 the estimate is 90 and the distances are 20, 10 and 10, so above
  // wins. A decoder must break ties the same way or it restores other bytes.
  return toLeft <= toAbove && toLeft <= toAboveLeft ? left : toAbove <= toAboveLeft ? above : aboveLeft;
}

// Filters every row of `pixels` (bytes, `channels` per pixel) with `filter`.
Bytes Filtered(const std::vector<Bytes>& rows, std::size_t channels, std::uint8_t filter) {
  Bytes out;
  // The first row is predicted from a row of zeros. All rows must be as long as the first, and
  // there must be at least one.
  Bytes above(rows.front().size(), 0);
  for (const Bytes& row : rows) {
    out.push_back(filter);
    for (std::size_t i = 0; i < row.size(); ++i) {
      // The left neighbour is the same channel of the previous pixel, hence the step of `channels`
      // bytes; the first pixel has none and uses 0.
      const int a = i >= channels ? row[i - channels] : 0;
      const int b = above[i];
      const int c = i >= channels ? above[i - channels] : 0;
      // Indexed by the filter number, so `filter` must be 0 to 4. The sum for the average is an
      // int and does not wrap at 256.
      const int predictions[] = {0, a, b, (a + b) / 2, Predict(a, b, c)};
      // The difference is kept modulo 256: 5 predicted as 80 gives -75, stored as 181, and 181 +
      // 80 = 261 wraps back to 5.
      out.push_back(static_cast<std::uint8_t>(row[i] - predictions[filter]));
    }
    // Prediction works on the unfiltered bytes, so the original row is carried over, not its
    // filtered form.
    above = row;
  }
  return out;
}

// Three rows of three pixels with steps in every direction, so that each
// filter's predictor chooses differently along the way (the first red of the
// second row ties the Paeth predictor between above and above-left).
const std::vector<Bytes>& RgbaRows() {
  static const std::vector<Bytes> rows{
      {100, 200, 30, 255, 80, 20, 90, 0, 12, 13, 14, 128},
      {110, 50, 60, 70, 5, 250, 3, 255, 100, 100, 100, 100},
      {255, 0, 255, 1, 128, 64, 32, 16, 0, 0, 0, 0},
  };
  return rows;
}

std::vector<std::uint32_t> ExpectedArgb(const std::vector<Bytes>& rows, std::size_t channels) {
  std::vector<std::uint32_t> out;
  for (const Bytes& row : rows)
    for (std::size_t i = 0; i < row.size(); i += channels) {
      // Pixels without an alpha byte count as opaque. The first RGBA pixel, 100, 200, 30, 255,
      // becomes 0xFF64C81E.
      const std::uint32_t alpha = channels == 4 ? row[i + 3] : 0xFFu;
      out.push_back((alpha << 24) | (std::uint32_t{row[i]} << 16) | (std::uint32_t{row[i + 1]} << 8) |
                    row[i + 2]);
    }
  return out;
}

// The same rows without their alpha bytes.
std::vector<Bytes> RgbRows() {
  std::vector<Bytes> rows;
  for (const Bytes& rgba : RgbaRows()) {
    Bytes row;
    for (std::size_t i = 0; i < rgba.size(); ++i)
      if (i % 4 != 3) row.push_back(rgba[i]);
    rows.push_back(row);
  }
  return rows;
}

TEST(PngReader, DecodesEveryRowFilterWithAndWithoutAlpha) {
  struct Form {
    const char* name;
    std::uint8_t colourType;
    std::size_t channels;
    std::vector<Bytes> rows;
  };
  for (const Form& form : {Form{"RGBA", 6, 4, RgbaRows()}, Form{"RGB", 2, 3, RgbRows()}})
    for (std::uint8_t filter = 0; filter <= 4; ++filter) {
      // Packed as one stream and cut in half afterwards, so neither half can be inflated by
      // itself; the reader has to join them.
      const Bytes packed = Deflate(Filtered(form.rows, form.channels, filter));
      // The data may be split over several chunks.
      const Bytes first(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2));
      const Bytes second(packed.begin() + static_cast<std::ptrdiff_t>(packed.size() / 2), packed.end());
      // The small first letter of tEXt marks a chunk that a reader may skip, unlike QUUX in the
      // test below.
      const ArgbPicture picture = ReadPng(Png({{"IHDR", Header(3, 3, 8, form.colourType)},
                                               {"tEXt", {'a', 0, 'b'}},
                                               {"IDAT", first},
                                               {"IDAT", second},
                                               {"IEND", {}}}),
                                          "test");
      SCOPED_TRACE(std::string(form.name) + ", filter " + std::to_string(filter));
      EXPECT_EQ(picture.Width, 3);
      EXPECT_EQ(picture.Height, 3);
      EXPECT_EQ(picture.Pixels, ExpectedArgb(form.rows, form.channels));
    }
}

TEST(PngReader, RejectsWhatItCannotReadNamingThePictureAndTheReason) {
  const Bytes pixels = Deflate(Filtered(RgbaRows(), 4, 0));
  const Chunk header{"IHDR", Header(3, 3)};
  const Chunk data{"IDAT", pixels};
  const Chunk end{"IEND", {}};
  Bytes truncated = Png({header, data, end});
  // Twenty bytes take away the whole 12-byte IEND chunk and the last 8 bytes of IDAT, so the file
  // ends inside a chunk.
  truncated.resize(truncated.size() - 20);
  Bytes noSignature = Png({header, data, end});
  noSignature[1] = 'Q';
  struct Case {
    const char* name;
    Bytes file;
    // A part of the expected message, not the whole of it.
    const char* reason;
  };
  // Each file has one defect. For "too few pixels" the header asks for 4 rows of 1 + 12 bytes, 52
  // in all, while the data inflates to 39. For the unknown filter, 39 bytes of 7 are the right
  // amount for three rows, so only the filter number is wrong.
  const std::vector<Case> cases{
      {"empty", {}, "no PNG signature"},
      {"wrong signature", noSignature, "no PNG signature"},
      {"damaged checksum", Png({header, {"IDAT", pixels, 1}, end}), "checksum"},
      {"cut short", truncated, "cut short"},
      {"no header first", Png({data, header, end}), "no header first"},
      {"16 bits", Png({{"IHDR", Header(3, 3, 16)}, data, end}), "not 8-bit"},
      {"palette", Png({{"IHDR", Header(3, 3, 8, 3)}, data, end}), "not 8-bit"},
      {"interlaced", Png({{"IHDR", Header(3, 3, 8, 6, 1)}, data, end}), "interlaced"},
      {"no size", Png({{"IHDR", Header(0, 3)}, data, end}), "bad size"},
      {"too few pixels", Png({{"IHDR", Header(3, 4)}, data, end}), "compressed pixel data"},
      {"no data", Png({header, end}), "compressed pixel data"},
      {"unknown critical chunk", Png({header, {"QUUX", {}}, data, end}), "unknown critical chunk QUUX"},
      {"unknown row filter", Png({header, {"IDAT", Deflate(Bytes(39, 7))}, end}), "unknown row filter 7"},
  };
  for (const Case& c : cases) {
    try {
      ReadPng(c.file, "ICON9");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.name << ": read without complaint";
    } catch (const EReadError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("ICON9"), std::string::npos) << c.name << ": " << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.name << ": " << message;
    }
  }
}

// A square PNG of one colour.
Bytes PlainPng(std::uint32_t side, std::uint32_t argb) {
  Bytes row;
  // Turns ARGB into the file's RGBA byte order: 0x80445566 is written as 44, 55, 66, 80 in
  // hexadecimal.
  for (std::uint32_t x = 0; x < side; ++x)
    row.insert(row.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                           static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
  return Png({{"IHDR", Header(side, side)},
              {"IDAT", Deflate(Filtered(std::vector<Bytes>(side, row), 4, 0))},
              {"IEND", {}}});
}

// A span has no operator==, so the pixels are copied into a vector that EXPECT_EQ can compare.
std::vector<std::uint32_t> Copied(std::span<const std::uint32_t> pixels) {
  return {pixels.begin(), pixels.end()};
}

TEST(IconSizes, PngPicturesAddSizesAndASizeKeepsItsFirstPicture) {
  TIcon icon;
  icon.AddPng(PlainPng(32, 0xFF112233), "A");
  icon.AddPng(PlainPng(16, 0x80445566), "B");
  // A second picture of side 32, in another colour: it must neither add a size nor replace the
  // first.
  icon.AddPng(PlainPng(32, 0xFF778899), "C");
  ASSERT_EQ(icon.Sizes().size(), 2u);
  EXPECT_EQ(icon.Width(), 32);
  EXPECT_EQ(Copied(icon.Pixels()), std::vector<std::uint32_t>(32 * 32, 0xFF112233));
  EXPECT_EQ(icon.Sizes()[1].Width, 16);
  // The half-transparent colour comes back unchanged, not multiplied by its alpha.
  EXPECT_EQ(Copied(icon.Sizes()[1].Pixels), std::vector<std::uint32_t>(16 * 16, 0x80445566));
}

TEST(IconSizes, AnIconPictureMustBeSquare) {
  TIcon icon;
  // A well-formed 3 x 2 picture, so its shape is the only reason to refuse it.
  const Bytes wide = Png({{"IHDR", Header(3, 2)},
                          {"IDAT", Deflate(Filtered({RgbaRows()[0], RgbaRows()[1]}, 4, 0))},
                          {"IEND", {}}});
  EXPECT_THROW(icon.AddPng(wide, "WIDE"), EReadError);
  // A refused picture leaves nothing behind in the icon.
  EXPECT_TRUE(icon.Empty());
}

}  // namespace
