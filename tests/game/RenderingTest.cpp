// What the game window shows: pictures at their places, transparency, the
// beam's visible corner, and the window colour where no picture lies.
#include <algorithm>
#include <vector>

#include "tests/support/GameFixture.h"
#include "toolkit/graphics/TIcon.h"

namespace {

// The pixel on screen: what was last presented to the game window.
TColor Screen(const HeadlessWindowSystem& ws, int x, int y) { return ws.WindowById(1).Pixels.At(x, y); }

const TBitmap& PictureOf(const TImage* image) { return image->Picture(); }

}  // namespace

TEST_F(GameTest, IdleBeamShowsItsPicturesFirstColumn) {
  ws_.Then([this] {
    const TColor white = RGB(255, 255, 255), yellow = RGB(255, 255, 0), red = RGB(255, 0, 0);
    const std::vector<TColor> expected{white, yellow, red, red, white, yellow, white, yellow, red};
    for (int row = 0; row < 9; ++row) EXPECT_EQ(Screen(ws_, 110, 40 + row), expected[row]) << "row " << row;
    // Only one column: right of it the hero's barrel, or through its key
    // colour the background, shows.
    const TBitmap& hero = PictureOf(Form1->Image2);
    const TColor heroPixel = hero.Pixel(71, 24);
    EXPECT_EQ(Screen(ws_, 111, 44),
              heroPixel == hero.KeyColor() ? PictureOf(Form1->Image1).Pixel(111, 44) : heroPixel);
  });
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, FiredBeamCoversTheHerosLastSixColumnsInItsRows20To28) {
  ws_.KeyDown(vk::Space).Then([this] {
    const TBitmap& beam = PictureOf(Form1->Image6);
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 70; ++x) ASSERT_EQ(Screen(ws_, 110 + x, 40 + y), beam.Pixel(x, y)) << x << "," << y;
    }
    // Below the beam's nine rows the hero shows again.
    const TBitmap& hero = PictureOf(Form1->Image2);
    const int heroRow = 29;
    for (int x = 70; x < 76; ++x) {
      if (hero.Pixel(x, heroRow) != hero.KeyColor()) {
        EXPECT_EQ(Screen(ws_, 40 + x, 20 + heroRow), hero.Pixel(x, heroRow));
      }
    }
  });
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, KeyColouredPixelsOfAFigureShowTheBackground) {
  // The first alien overlaps no other picture at the start: wherever its
  // picture holds the key colour (eyes, teeth, the empty lower half) the
  // background shows, and elsewhere the alien's own colour.
  ws_.Then([this] {
    const TBitmap& alien = PictureOf(Form1->Image3);
    const TBitmap& background = PictureOf(Form1->Image1);
    int seeThrough = 0;
    for (int y = 0; y < alien.Height(); ++y) {
      for (int x = 0; x < alien.Width(); ++x) {
        const int sx = 550 + x, sy = 200 + y;
        if (sx >= background.Width() || sy >= background.Height()) continue;
        const bool key = alien.Pixel(x, y) == alien.KeyColor();
        seeThrough += key && y < 145 ? 1 : 0;
        ASSERT_EQ(Screen(ws_, sx, sy), key ? background.Pixel(sx, sy) : alien.Pixel(x, y)) << x << "," << y;
      }
    }
    EXPECT_GT(seeThrough, 0) << "no white inside the figure's rows";
  });
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, HeroBeyondTheBackgroundShowsTheWindowColourThroughIt) {
  // A larger window leaves button face right of the background.
  ws_.Resize(1000, 600).Then([] { Form1->Image2->SetLeft(830); });
  ws_.KeyDown(vk::Right);  // hero at 840..915
  ws_.Then([this] {
    const TBitmap& hero = PictureOf(Form1->Image2);
    const TRect beam = Form1->Image6->BoundsRect();  // in front of the hero
    for (int y = 0; y < hero.Height(); ++y) {
      for (int x = 0; x < hero.Width(); ++x) {
        if (beam.Contains(840 + x, 20 + y)) continue;
        ASSERT_EQ(Screen(ws_, 840 + x, 20 + y),
                  hero.Pixel(x, y) == hero.KeyColor() ? clBtnFace : hero.Pixel(x, y))
            << x << "," << y;
      }
    }
    // No control moved when the window grew.
    EXPECT_EQ(Form1->Image1->Left(), 0);
  });
  EXPECT_FALSE(Play());
}

TEST_F(GameTest, TheWindowShowsTheProgramIcon) {
#ifdef KUNO_NO_WINDOW_ICON
  GTEST_SKIP() << "a page's program carries no window icon";
#endif
  EXPECT_FALSE(Play());
  const TIcon& icon = ws_.WindowById(1).Icon;
  ASSERT_EQ(icon.Width(), 32);
  ASSERT_EQ(icon.Height(), 32);
  // Transparent corners, an opaque middle.
  EXPECT_EQ(icon.Pixels().front() >> 24, 0U);
  EXPECT_EQ(icon.Pixels()[16 * 32 + 16] >> 24, 0xFFU);
  // The desktop sizes come with it, each once, square, with transparent
  // corners and an opaque middle too.
  std::vector<int> sizes;
  for (const IconSize& size : icon.Sizes()) {
    sizes.push_back(size.Width);
    ASSERT_EQ(size.Height, size.Width);
    ASSERT_EQ(size.Pixels.size(), static_cast<std::size_t>(size.Width * size.Width));
    EXPECT_EQ(size.Pixels.front() >> 24, 0U) << size.Width;
    EXPECT_EQ(size.Pixels[static_cast<std::size_t>(size.Width * size.Width / 2 + size.Width / 2)] >> 24,
              0xFFU)
        << size.Width;
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}
