// Text drawn by GDI in the layout's font: the line height the game's layout
// is built on, sizes, colour, clipping, code page 1252 and the soft hyphen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/win32/Win32GdiText.h"
#include "tests/support/TextPictures.h"

namespace {

// The font the game's layout names.
TFont LayoutFont(int height = -11, TColor color = RGB(0, 0, 0)) {
  TFont font;
  font.Name = "MS Sans Serif";
  font.Height = height;
  font.Color = color;
  return font;
}

class Win32GdiTextTest : public ::testing::Test {
 protected:
  Framebuffer Picture(std::string_view text, const TFont& font) { return TextPicture(text_, text, font); }

  // The first row with ink, or -1.
  static int FirstInkedRow(const Framebuffer& frame) {
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x)
        if (frame.At(x, y) != kWhite) return y;
    return -1;
  }

  Win32GdiText text_;
};

// The game lays its controls out on a digit 13 pixels high at height -11.
TEST_F(Win32GdiTextTest, ADigitAtHeightMinus11Is13High) {
  const TPoint digit = text_.Extent(LayoutFont(), "0");
  EXPECT_EQ(digit.Y, 13);
  EXPECT_GE(digit.X, 4);
  EXPECT_LE(digit.X, 9);
}

// Unkerned, as the game's texts always were: a text is as wide as its parts,
// and an empty one is a line high.
TEST_F(Win32GdiTextTest, ExtentsAddUpAlongTheText) {
  struct Case {
    std::string first, second;
  };
  for (const int height : {-11, -13, -22}) {
    const TFont font = LayoutFont(height);
    const int line = text_.Extent(font, "Leben").Y;
    EXPECT_EQ(text_.Extent(font, "").X, 0) << height;
    EXPECT_EQ(text_.Extent(font, "").Y, line) << height;
    for (const Case& c : {Case{"Le", "ben"}, Case{"AU", "!"}, Case{"Verloren", " Verloren"}}) {
      const TPoint whole = text_.Extent(font, c.first + c.second);
      EXPECT_EQ(whole.X, text_.Extent(font, c.first).X + text_.Extent(font, c.second).X)
          << c.first << c.second << " at " << height;
      EXPECT_GT(text_.Extent(font, c.second).X, 0) << c.second << " at " << height;
      EXPECT_EQ(whole.Y, line) << c.first << c.second << " at " << height;
    }
  }
}

TEST_F(Win32GdiTextTest, ExtentsGrowWithTheHeight) {
  for (const std::string text : {"0", "Leben", "Verloren"}) {
    TPoint smaller = text_.Extent(LayoutFont(-11), text);
    for (const int height : {-13, -22}) {
      const TPoint larger = text_.Extent(LayoutFont(height), text);
      EXPECT_GT(larger.X, smaller.X) << text << " at " << height;
      EXPECT_GT(larger.Y, smaller.Y) << text << " at " << height;
      smaller = larger;
    }
  }
}

// A positive height counts the internal leading, a negative one does not:
// the line of height -11 is asked for with +13 too.
TEST_F(Win32GdiTextTest, APositiveHeightIncludesTheInternalLeading) {
  EXPECT_EQ(text_.Extent(LayoutFont(13), "0").Y, 13);
  EXPECT_EQ(text_.Extent(LayoutFont(13), "Leben").X, text_.Extent(LayoutFont(-11), "Leben").X);
}

// Drawn where it is placed, in the font's colour, only inside its box and
// the clip, and the same pixels inside the clip as when drawn whole.
TEST_F(Win32GdiTextTest, DrawsOnlyInsideItsBoxAndTheClipInTheFontsColour) {
  const TFont red = LayoutFont(-11, RGB(255, 0, 0));
  const std::string text = "Verloren";
  const TPoint extent = text_.Extent(red, text);
  constexpr int kX = 5;
  constexpr int kY = 7;
  Framebuffer whole(extent.X + 2 * kX, extent.Y + 2 * kY, kWhite);
  text_.Draw(whole, whole.DeviceBounds(), kX, kY, text, red);
  const TRect box{kX, kY, kX + extent.X, kY + extent.Y};
  const TRect clip{kX + extent.X / 3, kY + 3, kX + extent.X * 2 / 3, whole.Height()};
  Framebuffer cut(whole.Width(), whole.Height(), kWhite);
  text_.Draw(cut, clip, kX, kY, text, red);
  int full = 0;
  int fullInClip = 0;
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x) {
      const TColor c = whole.At(x, y);
      ASSERT_TRUE(box.Contains(x, y) || c == kWhite) << "outside its box at " << x << "," << y;
      // Red blended over white keeps full red and equal green and blue.
      ASSERT_EQ(c >> 16, 255u) << x << "," << y;
      ASSERT_EQ((c >> 8) & 0xFF, c & 0xFF) << x << "," << y;
      EXPECT_EQ(cut.At(x, y), clip.Contains(x, y) ? c : kWhite) << x << "," << y;
      if (c == red.Color) {
        ++full;
        if (clip.Contains(x, y)) ++fullInClip;
      }
    }
  }
  EXPECT_GT(full, extent.X) << "stems are drawn fully covered";
  EXPECT_GT(fullInClip, 0);
}

// The layout's face is a bitmap face with a few sizes: on a denser desktop
// it is the same face magnified by the whole factor, cut anywhere.
TEST_F(Win32GdiTextTest, AMultipleOfTheLayoutsHeightIsTheLayoutsTextMagnified) {
  const std::string text = "Leben";
  const TFont font = LayoutFont(-11);
  const Framebuffer small = Picture(text, font);
  for (const int factor : {2, 3}) {
    const TFont larger = LayoutFont(-11 * factor);
    const Framebuffer big = Picture(text, larger);
    ASSERT_EQ(big.Width(), small.Width() * factor) << factor;
    ASSERT_EQ(big.Height(), small.Height() * factor) << factor;
    const TRect clip{factor + 1, 1, big.Width() - factor - 1, big.Height() / 2 + 1};
    Framebuffer cut(big.Width(), big.Height(), kWhite);
    text_.Draw(cut, clip, 0, 0, text, larger);
    for (int y = 0; y < big.Height(); ++y) {
      for (int x = 0; x < big.Width(); ++x) {
        ASSERT_EQ(big.At(x, y), small.At(x / factor, y / factor)) << x << "," << y << " at " << factor;
        ASSERT_EQ(cut.At(x, y), clip.Contains(x, y) ? big.At(x, y) : kWhite)
            << x << "," << y << " at " << factor;
      }
    }
  }
}

// The soft hyphen only marks where a word may break.
TEST_F(Win32GdiTextTest, ASoftHyphenHasNoWidthAndDrawsNothing) {
  for (const int height : {-11, -22}) {
    const TFont font = LayoutFont(height);
    EXPECT_EQ(text_.Extent(font, "\xAD").X, 0) << height;
    EXPECT_EQ(text_.Extent(font, "Ver\xADlo\xADren").X, text_.Extent(font, "Verloren").X) << height;
    EXPECT_EQ(PixelsOf(Picture("Ver\xADlo\xADren", font)), PixelsOf(Picture("Verloren", font))) << height;
  }
}

// High bytes are code page 1252's letters: an umlaut is its letter with
// dots above it, the euro sign is a character of its own.
TEST_F(Win32GdiTextTest, HighBytesAreCodePage1252Characters) {
  const TFont font = LayoutFont(-11);
  for (const auto& [umlaut, letter] :
       {std::pair{"\xC4", "A"}, std::pair{"\xD6", "O"}, std::pair{"\xFC", "u"}}) {
    const Framebuffer withDots = Picture(umlaut, font);
    const Framebuffer plain = Picture(letter, font);
    EXPECT_EQ(withDots.Width(), plain.Width()) << letter;
    EXPECT_LT(FirstInkedRow(withDots), FirstInkedRow(plain)) << letter;
    EXPECT_GE(FirstInkedRow(withDots), 0) << letter;
  }
  EXPECT_NE(PixelsOf(Picture("\x80", font)), PixelsOf(Picture("\x81", font)));
}

TEST_F(Win32GdiTextTest, AFontThatCannotBeMadeFailsNamingIt) {
  const std::string name(40, 'X');
  TFont font = LayoutFont();
  font.Name = name;
  try {
    text_.Extent(font, "0");
    FAIL() << "made";
  } catch (const EWindowSystemError& e) {
    EXPECT_NE(std::string(e.what()).find("'" + name + "'"), std::string::npos) << e.what();
  }
  // The renderer still draws in the fonts it can make.
  EXPECT_EQ(text_.Extent(LayoutFont(), "0").Y, 13);
}

}  // namespace
