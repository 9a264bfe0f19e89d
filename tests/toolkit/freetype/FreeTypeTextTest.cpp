// Text rasterised with FreeType in the built-in face: the line height the
// game's layout is built on, clipping, colour, scaling and code page 1252.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/freetype/FreeTypeText.h"
#include "tests/support/TextPictures.h"

namespace {

TFont Font(int height, TColor color = RGB(0, 0, 0)) {
  TFont font;
  font.Height = height;
  font.Color = color;
  return font;
}

class FreeTypeTextTest : public ::testing::Test {
 protected:
  Framebuffer Picture(std::string_view text, const TFont& font) { return TextPicture(*text_, text, font); }

  std::unique_ptr<TextRenderer> text_ = CreateBuiltInFontText();
};

// The game lays its controls out on a digit 13 pixels high at height -11.
TEST_F(FreeTypeTextTest, ADigitAtHeightMinus11Is13High) { EXPECT_EQ(text_->Extent(Font(-11), "0").Y, 13); }

TEST_F(FreeTypeTextTest, AnEmptyTextIsOneLine) {
  for (const int height : {-11, -22, 13}) {
    const TPoint empty = text_->Extent(Font(height), "");
    EXPECT_EQ(empty.X, 0) << height;
    EXPECT_GT(empty.Y, 0) << height;
    EXPECT_EQ(empty.Y, text_->Extent(Font(height), "Leben").Y) << height;
  }
}

TEST_F(FreeTypeTextTest, DrawsOnlyInsideTheClipInTheFontsColour) {
  const TFont red = Font(-22, RGB(255, 0, 0));
  const std::string text = "Verloren";
  const Framebuffer whole = Picture(text, red);
  const TRect clip{whole.Width() / 3, 4, whole.Width() * 2 / 3, whole.Height() - 4};
  Framebuffer cut(whole.Width(), whole.Height(), kWhite);
  text_->Draw(cut, clip, 0, 0, text, red);
  int full = 0;
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x) {
      const TColor c = whole.At(x, y);
      // Red blended over white keeps full red and equal green and blue.
      ASSERT_EQ(c >> 16, 255u) << x << "," << y;
      ASSERT_EQ((c >> 8) & 0xFF, c & 0xFF) << x << "," << y;
      if (c == red.Color) ++full;
      EXPECT_EQ(cut.At(x, y), clip.Contains(x, y) ? c : kWhite) << x << "," << y;
    }
  }
  EXPECT_GT(full, 0) << "stems are fully covered";
}

TEST_F(FreeTypeTextTest, IsTheSamePictureWhereverItGoes) {
  for (const int height : {-11, -22, 13}) {
    const Framebuffer at0 = Picture("AU", Font(height));
    const int w = at0.Width();
    const int h = at0.Height();
    Framebuffer moved(w + 20, h + 30, kWhite);
    text_->Draw(moved, moved.DeviceBounds(), 7, 15, "AU", Font(height));
    for (int y = 0; y < moved.Height(); ++y) {
      for (int x = 0; x < moved.Width(); ++x) {
        const bool inside = x >= 7 && y >= 15 && x < 7 + w && y < 15 + h;
        ASSERT_EQ(moved.At(x, y), inside ? at0.At(x - 7, y - 15) : kWhite)
            << height << " at " << x << "," << y;
      }
    }
  }
}

// A glyph reaching out of the line, left of the pen ("T") or above the line
// (the tilde of "\xC3" at height -31), widens the extent and is drawn whole:
// alone it is the same picture as after a blank, or as the letter without
// its accent below the accent.
TEST_F(FreeTypeTextTest, GlyphsReachingOutOfTheLineAreDrawnWhole) {
  struct Case {
    std::string alone, within;
    int height;
  };
  for (const Case& c : {Case{"T", " T", -11}, Case{"T", " T", -22}, Case{"\xC3", "A", -31}}) {
    const Framebuffer alone = Picture(c.alone, Font(c.height));
    const Framebuffer within = Picture(c.within, Font(c.height));
    // The first inked column, and the first and last inked rows.
    auto inked = [](const Framebuffer& f, int x, int y) { return f.At(x, y) != kWhite; };
    auto firstColumn = [&](const Framebuffer& f) {
      for (int x = 0; x < f.Width(); ++x)
        for (int y = 0; y < f.Height(); ++y)
          if (inked(f, x, y)) return x;
      return -1;
    };
    auto row = [&](const Framebuffer& f, bool last) {
      for (int i = 0; i < f.Height(); ++i) {
        const int y = last ? f.Height() - 1 - i : i;
        for (int x = 0; x < f.Width(); ++x)
          if (inked(f, x, y)) return y;
      }
      return -1;
    };
    ASSERT_EQ(firstColumn(alone), 0) << c.alone << " " << c.height;
    const int dx = firstColumn(within);
    const int dy = row(alone, true) - row(within, true);
    ASSERT_GE(dx, 0);
    ASSERT_GE(row(within, false), 0);
    // Below the accent, if any.
    for (int y = row(within, false) + dy; y < alone.Height(); ++y)
      for (int x = 0; x < alone.Width() && x + dx < within.Width(); ++x)
        ASSERT_EQ(alone.At(x, y), within.At(x + dx, y - dy))
            << c.alone << " " << c.height << " at " << x << "," << y;
  }
}

TEST_F(FreeTypeTextTest, ExtentsGrowInProportionToTheHeight) {
  for (const std::string text : {"Verloren", "Leben", "0",
                                 "\xC4"
                                 "rger \xFC"
                                 "ber \xD6"
                                 "l \xDF"}) {
    const TPoint base = text_->Extent(Font(-11), text);
    for (const int k : {2, 3}) {
      const TPoint larger = text_->Extent(Font(-11 * k), text);
      // Hinting rounds every glyph to whole pixels: allow a tenth.
      EXPECT_NEAR(larger.X, k * base.X, k * base.X / 10.0) << text << " x" << k;
      EXPECT_NEAR(larger.Y, k * base.Y, k * base.Y / 10.0) << text << " x" << k;
    }
  }
}

// 0x80..0x9F are code page 1252's own characters, but for five unassigned
// bytes that have no glyph; 0xA0..0xFF are Latin-1's. The soft hyphen only
// marks where a word may break: it has no width.
TEST_F(FreeTypeTextTest, HighBytesAreCodePage1252Characters) {
  const TFont font = Font(-22);
  const std::vector<TColor> missing = PixelsOf(Picture("\x81", font));
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string text(1, static_cast<char>(b));
    if (b == 0xAD) {
      EXPECT_EQ(text_->Extent(font, text).X, 0);
      EXPECT_EQ(text_->Extent(font, "a" + text + "a").X, text_->Extent(font, "aa").X);
      continue;
    }
    const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    EXPECT_GT(text_->Extent(font, text).X, 0) << std::hex << b;
    EXPECT_EQ(PixelsOf(Picture(text, font)) == missing, unassigned) << std::hex << b;
  }
}

TEST(FreeTypeTextLoading, AFileThatIsNoFontFailsNamingIt) {
  const std::vector<std::uint8_t> notAFont(1000, 0x5A);
  try {
    FreeTypeText text(notAFont);
    FAIL() << "loaded";
  } catch (const EWindowSystemError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot load the built-in font: ", 0), 0u) << e.what();
  }
}

}  // namespace
