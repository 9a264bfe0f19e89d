// The browser backend's canvas: the toolkit's windows placed, stacked and
// composed onto it, and the points of input found in them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/web/WebDesktop.h"

namespace {

constexpr TColor kGame = RGB(0x11, 0x22, 0x33);
constexpr TColor kBox = RGB(0xA0, 0xB0, 0xC0);

// The colour of a composed canvas pixel, back from its RGBA bytes.
TColor ColorAt(const WebDesktop& d, int x, int y) {
  const std::uint32_t rgba = d.Rgba()[static_cast<std::size_t>(y) * d.Size().X + x];
  EXPECT_EQ(rgba >> 24, 0xFFu) << "opaque at " << x << "," << y;
  return RGB(rgba & 0xFF, (rgba >> 8) & 0xFF, (rgba >> 16) & 0xFF);
}

std::pair<std::int64_t, std::int64_t> XY(TPoint p) { return {p.X, p.Y}; }

void Fill(PixelMemory memory, TPoint size, TColor c) {
  for (int y = 0; y < size.Y; ++y)
    for (int x = 0; x < size.X; ++x) memory.Pixels[static_cast<std::size_t>(y) * memory.Pitch + x] = c;
}

class WebDesktopTest : public testing::TestWithParam<int> {
 protected:
  int k_ = GetParam();
  std::unique_ptr<TextRenderer> text_ = CreateBuiltInFontText();
  WebDesktop desktop_{{740 * k_, 500 * k_}, k_, *text_};
  WindowId game_ = AddGame();

  WindowId AddGame() {
    WindowOptions o;
    o.Title = "Kuno Ferch";
    o.ClientWidth = 740 * k_;
    o.ClientHeight = 500 * k_;
    const WindowId id = desktop_.Add(o);
    Fill(desktop_.ClientMemory(id, {740 * k_, 500 * k_}), {740 * k_, 500 * k_}, kGame);
    return id;
  }
  WindowId AddBox(TPoint client) {
    WindowOptions o;
    o.Title = "Kunoferch";
    o.ClientWidth = client.X;
    o.ClientHeight = client.Y;
    o.Centered = true;
    o.Dialog = true;
    const WindowId id = desktop_.Add(o);
    Fill(desktop_.ClientMemory(id, client), client, kBox);
    return id;
  }
};

TEST_P(WebDesktopTest, TheGameFillsTheCanvasInRgbaBytes) {
  desktop_.Compose({0, 0, 740 * k_, 500 * k_});
  for (const auto& [x, y] : {std::pair{0, 0}, {740 * k_ - 1, 500 * k_ - 1}, {370 * k_, 250 * k_}})
    EXPECT_EQ(ColorAt(desktop_, x, y), kGame) << x << "," << y;
  // R, G, B, A in memory order.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(desktop_.Rgba().data());
  EXPECT_EQ(bytes[0], 0x11);
  EXPECT_EQ(bytes[1], 0x22);
  EXPECT_EQ(bytes[2], 0x33);
  EXPECT_EQ(bytes[3], 0xFF);
}

TEST_P(WebDesktopTest, ABoxIsCentredOverTheGameWithACaptionedFrameAndGoesAgain) {
  const TPoint client{200 * k_, 80 * k_};
  const WindowId box = AddBox(client);
  desktop_.Compose({0, 0, 740 * k_, 500 * k_});
  // Its client area: centred with its frame, on top of the game.
  int left = 740 * k_, top = 500 * k_, right = 0, bottom = 0;
  for (int y = 0; y < 500 * k_; ++y)
    for (int x = 0; x < 740 * k_; ++x)
      if (ColorAt(desktop_, x, y) == kBox) {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
  EXPECT_EQ(right - left, client.X);
  EXPECT_EQ(bottom - top, client.Y);
  EXPECT_EQ(XY(desktop_.ToClient(box, {left, top})), XY({0, 0}));
  // The frame around it has a title bar above the client area with its
  // caption in white on it, and leaves the game outside.
  const int bar = top - 2 * k_;  // within the title bar, under the caption's middle
  int captionPixels = 0;
  for (int y = bar - 16 * k_; y <= bar; ++y)
    for (int x = left; x < left + 80 * k_; ++x)
      captionPixels += ColorAt(desktop_, x, y) == RGB(255, 255, 255) ? 1 : 0;
  EXPECT_GT(captionPixels, 20 * k_ * k_) << "the caption's pixels";
  EXPECT_NE(ColorAt(desktop_, left - 1, top), kGame) << "frame left of the client area";
  EXPECT_EQ(ColorAt(desktop_, left - 20 * k_, top), kGame);
  const int frameWidth = (740 * k_ - client.X) / 2 - (left - 0);
  EXPECT_LE(std::abs(frameWidth), 5 * k_) << "centred across";

  // Input finds the box's client area first, nothing on its frame, the game elsewhere.
  EXPECT_EQ(desktop_.WindowAt({left, top}), box);
  EXPECT_EQ(desktop_.WindowAt({left, top - 1}), std::nullopt);
  EXPECT_EQ(desktop_.WindowAt({left - 20 * k_, top}), game_);
  EXPECT_EQ(XY(desktop_.ToClient(game_, {5, 7})), XY({5, 7}));

  // Its outer rectangle, which showing it presents, holds the frame and
  // the caption: all of it that is not the game.
  const TRect outer = desktop_.Outer(box);
  for (int y = 0; y < 500 * k_; ++y)
    for (int x = 0; x < 740 * k_; ++x)
      ASSERT_EQ(outer.Contains(x, y), ColorAt(desktop_, x, y) != kGame) << x << "," << y;

  // Gone, it leaves the game where it was.
  const TRect covered = desktop_.Remove(box);
  EXPECT_EQ(covered, outer);
  EXPECT_TRUE(covered.Contains(left - 1, top - 1));
  EXPECT_TRUE(covered.Contains(right, bottom));
  desktop_.Compose(covered);
  for (auto y = covered.Top; y < covered.Bottom; ++y)
    for (auto x = covered.Left; x < covered.Right; ++x)
      ASSERT_EQ(ColorAt(desktop_, static_cast<int>(x), static_cast<int>(y)), kGame) << x << "," << y;
  EXPECT_EQ(desktop_.WindowAt({left, top}), game_);
}

TEST_P(WebDesktopTest, PixelsDrawnElsewhereAreTakenForTheRectangleOnly) {
  Framebuffer drawn(740, 500, RGB(1, 2, 3), k_);
  const TRect rect{10 * k_, 20 * k_, 30 * k_, 25 * k_};
  EXPECT_EQ(desktop_.TakePixels(game_, drawn, rect), rect);
  desktop_.Compose({0, 0, 740 * k_, 500 * k_});
  EXPECT_EQ(ColorAt(desktop_, 10 * k_, 20 * k_), RGB(1, 2, 3));
  EXPECT_EQ(ColorAt(desktop_, 30 * k_ - 1, 25 * k_ - 1), RGB(1, 2, 3));
  EXPECT_EQ(ColorAt(desktop_, 30 * k_, 20 * k_), kGame);
  EXPECT_EQ(ColorAt(desktop_, 10 * k_, 25 * k_), kGame);
}

INSTANTIATE_TEST_SUITE_P(Density, WebDesktopTest, testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
