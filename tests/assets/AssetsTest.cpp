// The pictures and the icon in assets/: the drawing program reproduces every
// committed file byte for byte, and each committed file, read back here on
// its own, has the layout, size, colours and figure frame the game relies on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/draw/Assets.h"
#include "toolkit/graphics/PngReader.h"
#include "toolkit/graphics/TIcon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadAsset(const std::string& name) {
  std::ifstream in(std::string(ASSETS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian fields; reads past the end give 0, so a short file fails
// the field checks instead of crashing.
std::uint32_t Field(const Bytes& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) {
    const std::size_t p = at + static_cast<std::size_t>(i);
    v = (v << 8) | (p < b.size() ? b[p] : 0u);
  }
  return v;
}

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads the defaulted comparison
  auto operator<=>(const Colour&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Colour& c) {
  return os << "(" << int{c.r} << "," << int{c.g} << "," << int{c.b} << ")";
}

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrey{128, 128, 128};
constexpr Colour kSilver{192, 192, 192};
constexpr Colour kBrown{128, 64, 0};
constexpr Colour kDarkGreen{0, 128, 0};
constexpr Colour kGreen{0, 255, 0};
constexpr Colour kOlive{128, 128, 0};
constexpr Colour kOrange{255, 128, 64};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kYellow{255, 255, 0};
constexpr Colour kBlue{0, 0, 255};
constexpr Colour kCyan{0, 255, 255};
constexpr Colour kMagenta{255, 0, 255};

// Columns and rows from the top-left corner, inclusive.
struct Box {
  int left, top, right, bottom;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "columns " << b.left << "-" << b.right << ", rows " << b.top << "-" << b.bottom;
}

// The pixels of a 24-bit BMP, top row first, decoded from the header's
// width and height with rows bottom-up in blue, green, red order.
class Picture {
 public:
  explicit Picture(const Bytes& file)
      : width_(static_cast<int>(Field(file, 18, 4))), height_(static_cast<int>(Field(file, 22, 4))) {
    const std::size_t row = (static_cast<std::size_t>(width_) * 3 + 3) / 4 * 4;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const std::size_t at =
            54 + static_cast<std::size_t>(height_ - 1 - y) * row + static_cast<std::size_t>(x) * 3;
        pixels_[Index(x, y)] = {static_cast<std::uint8_t>(Field(file, at + 2, 1)),
                                static_cast<std::uint8_t>(Field(file, at + 1, 1)),
                                static_cast<std::uint8_t>(Field(file, at, 1))};
      }
  }

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] Colour At(int x, int y) const { return pixels_[Index(x, y)]; }

  [[nodiscard]] std::set<Colour> ColoursIn(int left, int top, int right, int bottom) const {
    std::set<Colour> seen;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) seen.insert(At(x, y));
    return seen;
  }
  [[nodiscard]] std::set<Colour> Colours() const { return ColoursIn(0, 0, width_ - 1, height_ - 1); }

  // The smallest box holding every pixel that is not white.
  [[nodiscard]] Box Figure() const {
    Box box{width_, height_, -1, -1};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (At(x, y) != kWhite)
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                 std::max(box.bottom, y)};
    return box;
  }

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

// One header field: where it lies, how wide it is and what it must hold.
struct HeaderField {
  const char* name;
  std::size_t offset;
  int size;
  std::uint32_t value;
};

void ExpectFields(const Bytes& file, const std::vector<HeaderField>& fields) {
  for (const HeaderField& f : fields)
    EXPECT_EQ(Field(file, f.offset, f.size), f.value) << f.name << " at byte " << f.offset;
}

// ---------------------------------------------------------------------------
// Every file the drawing program makes is the committed one.

TEST(AssetDrawing, ReproducesEveryCommittedFileByteForByte) {
  const std::vector<Asset> assets = DrawAllAssets();
  std::set<std::string> names;
  for (const Asset& asset : assets) {
    names.insert(asset.fileName);
    const Bytes committed = ReadAsset(asset.fileName);
    ASSERT_EQ(asset.bytes.size(), committed.size()) << asset.fileName;
    const auto diff = std::mismatch(asset.bytes.begin(), asset.bytes.end(), committed.begin());
    EXPECT_TRUE(diff.first == asset.bytes.end())
        << asset.fileName << " differs first at byte " << (diff.first - asset.bytes.begin());
  }
  EXPECT_EQ(names, (std::set<std::string>{"background.bmp", "hero.bmp", "alien1.bmp", "alien2.bmp",
                                          "animal.bmp", "beam.bmp", "mainicon.ico", "kunoferch-16.png",
                                          "kunoferch-24.png", "kunoferch-32.png", "kunoferch-48.png",
                                          "kunoferch-64.png", "kunoferch-128.png", "kunoferch-256.png"}));
}

// ---------------------------------------------------------------------------
// The six pictures, one row each.

struct PictureCase {
  const char* file;
  int width;
  int height;
  std::uint32_t rowLength;
  std::uint32_t fileSize;
  std::set<Colour> colours;  // exactly these, each used
  bool transparent;          // drawn with white left out
  Box figure;                // smallest box around every pixel that is not white
};

std::ostream& operator<<(std::ostream& os, const PictureCase& c) { return os << c.file; }

const std::vector<PictureCase>& Pictures() {
  static const std::vector<PictureCase> cases{
      {"background.bmp",
       739,
       498,
       2220,
       1105614,
       {kGrey, kWhite, kBlack, kSilver, kBrown, kDarkGreen, kOlive},
       false,
       {0, 0, 738, 497}},
      {"hero.bmp", 76, 121, 228, 27642, {kWhite, kBlack, kOrange, kRed, kBlue}, true, {13, 3, 75, 114}},
      {"alien1.bmp",
       151,
       272,
       456,
       124086,
       {kWhite, kCyan, kBlue, kMagenta, kBlack, kRed},
       true,
       {2, 15, 129, 144}},
      {"alien2.bmp",
       119,
       166,
       360,
       59814,
       {kWhite, kBrown, kBlue, kBlack, kRed, kMagenta},
       true,
       {6, 24, 102, 144}},
      {"animal.bmp",
       116,
       184,
       348,
       64086,
       {kWhite, kGreen, kBlack, kRed, kDarkGreen, kOlive},
       true,
       {8, 1, 94, 148}},
      {"beam.bmp", 76, 37, 228, 8490, {kYellow, kRed, kOrange, kWhite}, false, {0, 0, 75, 36}},
  };
  return cases;
}

std::vector<PictureCase> Figures() {
  std::vector<PictureCase> figures;
  std::copy_if(Pictures().begin(), Pictures().end(), std::back_inserter(figures),
               [](const PictureCase& c) { return c.transparent; });
  return figures;
}

std::string CaseName(const testing::TestParamInfo<PictureCase>& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

class PictureFile : public testing::TestWithParam<PictureCase> {
 protected:
  Bytes file_ = ReadAsset(GetParam().file);
};

TEST_P(PictureFile, HeadersDescribeAnUncompressed24BitPicture) {
  const PictureCase& c = GetParam();
  ASSERT_EQ(file_.size(), c.fileSize);
  ExpectFields(file_, {
                          {"signature", 0, 2, 'B' | ('M' << 8)},
                          {"file size", 2, 4, c.fileSize},
                          {"reserved 1", 6, 2, 0},
                          {"reserved 2", 8, 2, 0},
                          {"pixel data offset", 10, 4, 54},
                          {"info header size", 14, 4, 40},
                          {"width", 18, 4, static_cast<std::uint32_t>(c.width)},
                          {"height (positive: bottom-up)", 22, 4, static_cast<std::uint32_t>(c.height)},
                          {"planes", 26, 2, 1},
                          {"bits per pixel", 28, 2, 24},
                          {"compression", 30, 4, 0},
                          {"image size", 34, 4, c.rowLength * static_cast<std::uint32_t>(c.height)},
                          {"horizontal resolution", 38, 4, 0},
                          {"vertical resolution", 42, 4, 0},
                          {"colours used", 46, 4, 0},
                          {"important colours", 50, 4, 0},
                      });
}

TEST_P(PictureFile, RowPaddingIsZero) {
  const PictureCase& c = GetParam();
  ASSERT_EQ(file_.size(), c.fileSize);
  const std::uint32_t used = static_cast<std::uint32_t>(c.width) * 3;
  for (int row = 0; row < c.height; ++row)
    for (std::uint32_t i = used; i < c.rowLength; ++i)
      EXPECT_EQ(file_[54 + static_cast<std::size_t>(row) * c.rowLength + i], 0) << "row " << row;
}

TEST_P(PictureFile, UsesExactlyItsColours) {
  ASSERT_EQ(file_.size(), GetParam().fileSize);
  const std::set<Colour> used = Picture(file_).Colours();
  EXPECT_EQ(used, GetParam().colours);
}

TEST_P(PictureFile, FigureFillsExactlyItsBox) {
  ASSERT_EQ(file_.size(), GetParam().fileSize);
  EXPECT_EQ(Picture(file_).Figure(), GetParam().figure);
}

INSTANTIATE_TEST_SUITE_P(Assets, PictureFile, testing::ValuesIn(Pictures()), CaseName);

// The figures are drawn with their key colour, the bottom-left pixel, left out.
class FigureFile : public PictureFile {};

TEST_P(FigureFile, KeyColourIsWhite) {
  ASSERT_EQ(file_.size(), GetParam().fileSize);
  // Row 0 of the pixel data is the bottom row; its first pixel is the key.
  EXPECT_EQ(Field(file_, 54, 3), 0xFFFFFFu);
  EXPECT_EQ(Picture(file_).At(0, GetParam().height - 1), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Assets, FigureFile, testing::ValuesIn(Figures()), CaseName);

// ---------------------------------------------------------------------------
// The background's bands, left to right.

struct Band {
  const char* name;
  int left, right;
  std::set<Colour> colours;  // exactly these, each used
};

class BackgroundTest : public testing::Test {
 protected:
  Bytes file_ = ReadAsset("background.bmp");
};

TEST_F(BackgroundTest, BandsHoldTheirColours) {
  ASSERT_EQ(file_.size(), 1105614u);
  const Picture p(file_);
  const std::vector<Band> bands{
      {"road", 0, 156, {kGrey, kWhite}},
      {"kerb line", 157, 157, {kBlack}},
      {"pavement", 158, 355, {kSilver, kBlack}},
      {"pavement edge", 356, 357, {kBlack}},
      {"field", 358, 738, {kBrown, kDarkGreen, kOlive}},
  };
  for (const Band& b : bands) EXPECT_EQ(p.ColoursIn(b.left, 0, b.right, p.Height() - 1), b.colours) << b.name;
}

TEST_F(BackgroundTest, LaneMarksAreWhiteOnlyInTheirRows) {
  ASSERT_EQ(file_.size(), 1105614u);
  const Picture p(file_);
  struct Rows {
    int top, bottom;
  };
  const std::vector<Rows> marks{{23, 106}, {153, 235}, {300, 374}, {431, 494}};
  for (int y = 0; y < p.Height(); ++y) {
    const bool inMark =
        std::any_of(marks.begin(), marks.end(), [y](Rows m) { return m.top <= y && y <= m.bottom; });
    EXPECT_EQ(p.ColoursIn(0, y, 6, y), std::set<Colour>{inMark ? kWhite : kGrey}) << "row " << y;
    EXPECT_EQ(p.ColoursIn(7, y, 156, y), std::set<Colour>{kGrey}) << "row " << y;
  }
}

TEST_F(BackgroundTest, PavementIsTwoSlabsWide) {
  ASSERT_EQ(file_.size(), 1105614u);
  const Picture p(file_);
  // Joints running the whole height are black columns; between them, from
  // the kerb line to the pavement edge, lie the slabs.
  int slabs = 0;
  bool inSlab = false;
  for (int x = 157; x <= 357; ++x) {
    const bool joint = p.ColoursIn(x, 0, x, p.Height() - 1) == std::set<Colour>{kBlack};
    if (!joint && !inSlab) ++slabs;
    inSlab = !joint;
  }
  EXPECT_EQ(slabs, 2);
}

// ---------------------------------------------------------------------------
// Details the game lines up with.

TEST(HeroPicture, GunBarrelRunsAlongRows24To26ToTheRightEdge) {
  const Bytes file = ReadAsset("hero.bmp");
  ASSERT_EQ(file.size(), 27642u);
  const Picture p(file);
  // The barrel is a black outline around a see-through bore.
  struct Row {
    int y;
    Colour colour;
  };
  for (const Row r : {Row{24, kBlack}, Row{25, kWhite}, Row{26, kBlack}})
    EXPECT_EQ(p.ColoursIn(67, r.y, 74, r.y), std::set<Colour>{r.colour}) << "row " << r.y;
  // The muzzle is the only thing at the right edge.
  for (int y = 0; y < p.Height(); ++y)
    EXPECT_EQ(p.At(75, y), (y >= 24 && y <= 26) ? kBlack : kWhite) << "row " << y;
}

TEST(BeamPicture, FirstColumnReadsTheMuzzleFlash) {
  const Bytes file = ReadAsset("beam.bmp");
  ASSERT_EQ(file.size(), 8490u);
  const Picture p(file);
  const std::vector<Colour> column{kWhite, kYellow, kRed, kRed, kWhite, kYellow, kWhite, kYellow, kRed};
  for (int y = 0; y < static_cast<int>(column.size()); ++y)
    EXPECT_EQ(p.At(0, y), column[static_cast<std::size_t>(y)]) << "row " << y;
}

TEST(BeamPicture, WhiteIsOnlyAFewSparks) {
  const Bytes file = ReadAsset("beam.bmp");
  ASSERT_EQ(file.size(), 8490u);
  const Picture p(file);
  std::map<Colour, int> counts;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) ++counts[p.At(x, y)];
  // At most one pixel in 40; the fire itself is mostly the three warm colours.
  EXPECT_LE(counts[kWhite] * 40, p.Width() * p.Height());
}

// ---------------------------------------------------------------------------
// The icon: one 32 x 32 picture in 16 colours with a see-through mask.

class IconFile : public testing::Test {
 protected:
  static constexpr std::size_t kImage = 22;                   // after the directory
  static constexpr std::size_t kPalette = kImage + 40;        // after the info header
  static constexpr std::size_t kColours = kPalette + 16 * 4;  // 4-bit indices
  static constexpr std::size_t kMask = kColours + 512;        // 1 bit per pixel

  // Column x, row y from the top: index into the palette, and whether the
  // mask makes the pixel see-through.
  [[nodiscard]] int IndexAt(int x, int y) const {
    const std::uint8_t b =
        file_[kColours + static_cast<std::size_t>(31 - y) * 16 + static_cast<std::size_t>(x / 2)];
    return x % 2 == 0 ? b >> 4 : b & 0x0F;
  }
  [[nodiscard]] bool Clear(int x, int y) const {
    const std::uint8_t b =
        file_[kMask + static_cast<std::size_t>(31 - y) * 4 + static_cast<std::size_t>(x / 8)];
    return ((b >> (7 - x % 8)) & 1) != 0;
  }

  Bytes file_ = ReadAsset("mainicon.ico");
};

TEST_F(IconFile, HeadersDescribeOne32By32PictureIn16Colours) {
  ASSERT_EQ(file_.size(), 766u);
  ExpectFields(file_, {
                          {"reserved", 0, 2, 0},
                          {"type (icon)", 2, 2, 1},
                          {"count", 4, 2, 1},
                          {"entry width", 6, 1, 32},
                          {"entry height", 7, 1, 32},
                          {"entry colour count", 8, 1, 16},
                          {"entry reserved", 9, 1, 0},
                          {"entry planes", 10, 2, 1},
                          {"entry bit count", 12, 2, 4},
                          {"entry bytes in resource", 14, 4, 744},
                          {"entry image offset", 18, 4, 22},
                          {"info header size", 22, 4, 40},
                          {"width", 26, 4, 32},
                          {"height (colour and mask)", 30, 4, 64},
                          {"planes", 34, 2, 1},
                          {"bits per pixel", 36, 2, 4},
                          {"compression", 38, 4, 0},
                          {"image size", 42, 4, 640},
                          {"horizontal resolution", 46, 4, 0},
                          {"vertical resolution", 50, 4, 0},
                          {"colours used", 54, 4, 0},
                          {"important colours", 58, 4, 0},
                      });
}

TEST_F(IconFile, PaletteIsTheStandardSixteenColours) {
  ASSERT_EQ(file_.size(), 766u);
  const std::vector<Colour> standard{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                     {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                     {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                     {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  for (std::size_t i = 0; i < standard.size(); ++i) {
    const std::size_t at = kPalette + i * 4;
    EXPECT_EQ((Colour{file_[at + 2], file_[at + 1], file_[at]}), standard[i]) << "entry " << i;
    EXPECT_EQ(file_[at + 3], 0) << "entry " << i;
  }
}

TEST_F(IconFile, OutsideTheDiscIsSeeThroughAndBlack) {
  ASSERT_EQ(file_.size(), 766u);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distance of the pixel's centre from the icon's centre, squared, in
      // half pixels.
      const int dx = 2 * x + 1 - 32;
      const int dy = 2 * y + 1 - 32;
      const int d2 = dx * dx + dy * dy;
      if (d2 > 32 * 32) {
        EXPECT_TRUE(Clear(x, y)) << x << "," << y << " lies outside the disc";
      }
      if (d2 < 28 * 28) {
        EXPECT_FALSE(Clear(x, y)) << x << "," << y << " lies inside the disc";
      }
      if (Clear(x, y)) {
        EXPECT_EQ(IndexAt(x, y), 0) << x << "," << y;
      }
    }
}

TEST_F(IconFile, ShowsAGreyTorchWithARedAndYellowFlameOnADitheredDisc) {
  ASSERT_EQ(file_.size(), 766u);
  std::map<int, int> counts;  // palette index -> visible pixels
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (!Clear(x, y)) ++counts[IndexAt(x, y)];
  struct Part {
    const char* what;
    int index;
  };
  for (const Part part : {Part{"navy sky", 4}, Part{"blue sky", 12}, Part{"grey torch", 8},
                          Part{"red flame", 9}, Part{"yellow flame", 11}})
    EXPECT_GT(counts[part.index], 0) << part.what;
  // The flame's middle lies up and to the right of the torch's middle.
  struct Sum {
    int x = 0, y = 0, n = 0;
  };
  Sum flame, torch;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (Clear(x, y)) continue;
      const int i = IndexAt(x, y);
      Sum* part = (i == 9 || i == 11) ? &flame : i == 8 ? &torch : nullptr;
      if (part != nullptr) *part = {part->x + x, part->y + y, part->n + 1};
    }
  ASSERT_GT(flame.n, 0);
  ASSERT_GT(torch.n, 0);
  EXPECT_GT(flame.x * torch.n, torch.x * flame.n) << "flame right of the torch";
  EXPECT_LT(flame.y * torch.n, torch.y * flame.n) << "flame above the torch";
}

// ---------------------------------------------------------------------------
// The icon for desktops: one PNG picture per size, the 32 x 32 icon's picture
// drawn smoothly on a disc with a soft edge.

std::uint32_t BigEndian(const Bytes& b, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = at; i < at + 4; ++i) v = (v << 8) | (i < b.size() ? b[i] : 0u);
  return v;
}

std::string SizeName(const testing::TestParamInfo<int>& info) { return "size" + std::to_string(info.param); }

class DesktopIconFile : public testing::TestWithParam<int> {
 protected:
  [[nodiscard]] ArgbPicture Decoded() const { return ReadPng(file_, DesktopIconFileName(GetParam())); }

  Bytes file_ = ReadAsset(DesktopIconFileName(GetParam()));
};

TEST_P(DesktopIconFile, ChunksDescribeASquareEightBitRgbaPicture) {
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(file_.size(), signature.size());
  ASSERT_TRUE(std::equal(signature.begin(), signature.end(), file_.begin()));
  // Every chunk: length, type, data and a checksum over type and data.
  std::vector<std::string> types;
  std::size_t at = signature.size();
  while (at + 12 <= file_.size()) {
    const std::uint32_t length = BigEndian(file_, at);
    ASSERT_LE(at + 12 + length, file_.size()) << "chunk at byte " << at;
    types.emplace_back(file_.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       file_.begin() + static_cast<std::ptrdiff_t>(at + 8));
    EXPECT_EQ(crc32(0, file_.data() + at + 4, 4 + length), BigEndian(file_, at + 8 + length)) << types.back();
    at += 12 + length;
  }
  EXPECT_EQ(at, file_.size()) << "bytes after the last chunk";
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  const auto size = static_cast<std::uint32_t>(GetParam());
  // The header's fields are big-endian.
  EXPECT_EQ(BigEndian(file_, 8), 13u) << "header length";
  EXPECT_EQ(BigEndian(file_, 16), size) << "width";
  EXPECT_EQ(BigEndian(file_, 20), size) << "height";
  ExpectFields(file_, {
                          {"bit depth", 24, 1, 8},
                          {"colour type (RGBA)", 25, 1, 6},
                          {"compression", 26, 1, 0},
                          {"filter method", 27, 1, 0},
                          {"interlace", 28, 1, 0},
                      });
}

TEST_P(DesktopIconFile, DiscIsOpaqueItsEdgeSoftAndOutsideClear) {
  const ArgbPicture p = Decoded();
  const int n = GetParam();
  ASSERT_EQ(p.Width, n);
  ASSERT_EQ(p.Height, n);
  int soft = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Distance of the pixel's centre from the middle, squared, in half pixels,
      // against the disc's radius less and more than a pixel.
      const int dx = 2 * x + 1 - n;
      const int dy = 2 * y + 1 - n;
      const int d2 = dx * dx + dy * dy;
      const std::uint32_t alpha = p.Pixels[static_cast<std::size_t>(y * n + x)] >> 24;
      if (d2 >= (n + 2) * (n + 2)) {
        EXPECT_EQ(alpha, 0u) << x << "," << y << " lies outside the disc";
      } else if (d2 <= (n - 2) * (n - 2)) {
        EXPECT_EQ(alpha, 255u) << x << "," << y << " lies inside the disc";
      } else if (alpha != 0 && alpha != 255) {
        ++soft;
      }
    }
  // The rim is blended all round: at least one pixel in two along it.
  EXPECT_GE(soft * 2 * 2, 3 * n) << "the disc's edge is not smoothed";
}

// The nearest of the icon's colours, the two blues of the sky counted as one.
std::string NearestPart(std::uint32_t argb) {
  struct Part {
    const char* name;
    Colour colour;
  };
  static const std::vector<Part> parts{{"sky", {0, 0, 128}}, {"sky", kBlue},   {"outline", kBlack},
                                       {"torch", kGrey},     {"cup", kSilver}, {"flame", kRed},
                                       {"heart", kYellow}};
  const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
            b = static_cast<int>(argb & 0xFF);
  const Part* best = &parts.front();
  int bestDistance = 1 << 30;
  for (const Part& part : parts) {
    const int d = (r - part.colour.r) * (r - part.colour.r) + (g - part.colour.g) * (g - part.colour.g) +
                  (b - part.colour.b) * (b - part.colour.b);
    if (d < bestDistance) {
      bestDistance = d;
      best = &part;
    }
  }
  return best->name;
}

TEST_P(DesktopIconFile, ShowsTheProgramIconsPicture) {
  const ArgbPicture p = Decoded();
  const int n = GetParam();
  ASSERT_EQ(p.Width, n);
  const TIcon icon = TIcon::FromIco(ReadAsset("mainicon.ico"), "mainicon.ico");
  ASSERT_EQ(icon.Width(), 32);
  // Each opaque pixel of the 32 x 32 icon against the pixel under its middle
  // here, counted per part of the picture.
  std::map<std::string, int> seen, same;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t small = icon.Pixels()[static_cast<std::size_t>(y * 32 + x)];
      const std::uint32_t here =
          p.Pixels[static_cast<std::size_t>(((2 * y + 1) * n / 64) * n + (2 * x + 1) * n / 64)];
      if ((small >> 24) == 0 || (here >> 24) != 255) continue;
      const std::string part = NearestPart(small);
      ++seen[part];
      if (NearestPart(here) == part) ++same[part];
    }
  // The thin outline and cup move a little when smoothed; the large parts
  // mostly stay where they were.
  for (const char* part : {"sky", "torch", "flame", "heart"}) {
    ASSERT_GT(seen[part], 0) << part;
    EXPECT_GE(same[part] * 10, seen[part] * 6)
        << part << ": " << same[part] << " of " << seen[part] << " alike";
  }
}

INSTANTIATE_TEST_SUITE_P(Assets, DesktopIconFile, testing::ValuesIn(DesktopIconSizes()), SizeName);

}  // namespace
