// The pictures and the icon the program is built with: converted at build
// time, they are the same, pixel for pixel, as the files in assets/ decoded
// at run time, and a picture refers to its pixels where they lie.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/graphics/PngReader.h"
#include "toolkit/graphics/Resources.h"
#include "toolkit/graphics/TBitmap.h"
#include "toolkit/graphics/TIcon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares the pictures and icon looked up by resource name with the same assets read from disk
// and decoded during the test. ReadAsset supplies the file bytes, and sizes are asserted equal
// before rows or pixels are compared. Besides equal values, the tests compare addresses, to show
// that bitmaps and icons point into the resource data or share one buffer. The last tests destroy
// an original first and read its copies afterwards.
Bytes ReadAsset(const std::string& name) {
  std::ifstream in(std::string(ASSETS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint32_t> Copied(std::span<const std::uint32_t> pixels) {
  return {pixels.begin(), pixels.end()};
}

// ASSERT_EQ leaves only this helper, not the calling test, so after a mismatch in the number of
// runs the caller still goes on to the next row.
void ExpectSameRuns(std::span<const TBitmap::Run> built, std::span<const TBitmap::Run> decoded, int y) {
  ASSERT_EQ(built.size(), decoded.size()) << "row " << y;
  for (std::size_t i = 0; i < built.size(); ++i) {
    EXPECT_EQ(built[i].Begin, decoded[i].Begin) << "row " << y << ", run " << i;
    EXPECT_EQ(built[i].End, decoded[i].End) << "row " << y << ", run " << i;
  }
}

class BuiltInPicture : public testing::TestWithParam<const char*> {};

TEST_P(BuiltInPicture, IsTheFileDecodedWithTheSameRuns) {
  const std::string name = GetParam();
  std::string file = name;
  // Resource names are upper case and the file names lower case. The cast to unsigned char matters
  // because std::tolower is undefined for negative values other than EOF.
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const TBitmap built = TBitmap::FromResource(name);
  const TBitmap decoded = TBitmap::FromBmp(ReadAsset(file + ".bmp"), name);
  // These must stop the test on a mismatch: the loop below takes its limits from the built picture
  // and reads the decoded one with them.
  ASSERT_EQ(built.Width(), decoded.Width());
  ASSERT_EQ(built.Height(), decoded.Height());
  EXPECT_EQ(built.KeyColor(), decoded.KeyColor());
  for (int y = 0; y < built.Height(); ++y) {
    ASSERT_EQ(std::vector<TColor>(built.Row(y), built.Row(y) + built.Width()),
              std::vector<TColor>(decoded.Row(y), decoded.Row(y) + decoded.Width()))
        << "row " << y;
    ExpectSameRuns(built.Runs(y), decoded.Runs(y), y);
  }
}

TEST_P(BuiltInPicture, IsReferredToWhereItLiesOrUnpackedOnceForItsCopies) {
  const PictureResource& picture = FindPicture(GetParam());
  const TBitmap a = TBitmap::FromResource(GetParam());
  const TBitmap b = a;  // NOLINT(performance-unnecessary-copy-initialization): the copy is the point
  // Row returns a pointer, so this compares addresses: the copy must use the very same pixels, not
  // equal ones.
  EXPECT_EQ(a.Row(0), b.Row(0));
  EXPECT_EQ(a.Runs(0).data(), picture.Runs);
  // A resource holds its pixels either plainly, and then the bitmap must point at them, or as
  // packed runs, and then Pixels is null and there must be something to unpack.
  if (picture.Pixels != nullptr) {
    EXPECT_EQ(a.Row(0), picture.Pixels);
  } else {
    EXPECT_FALSE(picture.PackedRuns.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BuiltInPicture,
                         testing::Values("BACKGROUND", "HERO", "ALIEN1", "ALIEN2", "ANIMAL", "BEAM"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST(BuiltInPictures, AMissingOneIsNotFound) {
  // Caught by hand rather than with EXPECT_THROW because the message text is checked too.
  try {
    (void)TBitmap::FromResource("NOWHERE");
    FAIL() << "no failure";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Ressource NOWHERE nicht gefunden");
  }
  // Unlike a bitmap, an icon that is not found comes back empty instead of throwing.
  EXPECT_TRUE(TIcon::FromResources("NOICON").Empty());
}

TEST(BuiltInIcon, IsTheIcoFileWithEachPngSizeDecoded) {
#ifdef KUNO_NO_WINDOW_ICON
  GTEST_SKIP() << "a page's program carries no window icon";
#endif
  const TIcon icon = TIcon::FromResources("MAINICON");
  const TIcon ico = TIcon::FromIco(ReadAsset("mainicon.ico"), "MAINICON");
  ASSERT_EQ(icon.Width(), ico.Width());
  ASSERT_EQ(icon.Height(), ico.Height());
  EXPECT_EQ(Copied(icon.Pixels()), Copied(ico.Pixels()));
  EXPECT_EQ(icon.Pixels().data(), FindPicture("MAINICON").Pixels);
  ASSERT_EQ(icon.Sizes().size(), 7U);
  // Starts at the second size; each of these six has a PNG file named after its width.
  for (const IconSize& size : std::span(icon.Sizes()).subspan(1)) {
    const ArgbPicture png = ReadPng(ReadAsset("kunoferch-" + std::to_string(size.Width) + ".png"), "PNG");
    EXPECT_EQ(size.Width, png.Width);
    EXPECT_EQ(size.Height, png.Height);
    EXPECT_EQ(Copied(size.Pixels), png.Pixels) << size.Width;
  }
}

TEST(RunTimePictures, CopiesShareThePixelsAndOutliveTheOriginal) {
  std::vector<TColor> pixels{RGB(1, 2, 3), RGB(4, 5, 6), RGB(1, 2, 3), RGB(7, 8, 9)};
  // Held by pointer so that the original can be destroyed while the copy and the moved-to bitmap
  // are still in use.
  auto original = std::make_unique<TBitmap>(2, 2, pixels);
  const TBitmap copy = *original;
  EXPECT_EQ(copy.Row(0), original->Row(0));
  TBitmap moved = std::move(*original);
  EXPECT_TRUE(original->Empty());  // NOLINT(bugprone-use-after-move): a bitmap moved from is empty
  original.reset();
  for (const TBitmap* b : std::vector<const TBitmap*>{&copy, &moved}) {
    EXPECT_EQ(b->Pixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(b->Pixel(1, 1), RGB(7, 8, 9));
    // Row 0 is RGB(1, 2, 3), RGB(4, 5, 6). Its only run leaves out pixel 0 and covers pixel 1,
    // with End one past the last pixel.
    ASSERT_EQ(b->Runs(0).size(), 1U);
    EXPECT_EQ(b->Runs(0)[0].Begin, 1);
    EXPECT_EQ(b->Runs(0)[0].End, 2);
  }
}

TEST(RunTimeIcons, ACopyOutlivesTheOriginal) {
  auto original = std::make_unique<TIcon>(TIcon::FromIco(ReadAsset("mainicon.ico"), "MAINICON"));
  // Copied into a vector of its own, because a span into the original must not be read after the
  // reset below.
  const std::vector<std::uint32_t> pixels = Copied(original->Pixels());
  const TIcon copy = *original;
  original.reset();
  EXPECT_EQ(Copied(copy.Pixels()), pixels);
}

}  // namespace
