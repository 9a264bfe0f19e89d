// Pictures drawn on a magnified framebuffer: every device pixel is the one
// picture pixel above it, k x k, cut to the clip, the key colour left out,
// whatever the factor, the clip and where the picture lies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/graphics/TBitmap.h"
#include "toolkit/graphics/TCanvas.h"
#include "toolkit/graphics/TextRenderer.h"

namespace {

class NoText final : public TextRenderer {
 public:
  TPoint Extent(const TFont& /*font*/, std::string_view /*text*/) override { return {0, 0}; }
  void Draw(Framebuffer& /*target*/, const TRect& /*clip*/, std::int64_t /*x*/, std::int64_t /*y*/,
            std::string_view /*text*/, const TFont& /*font*/) override {}
};

constexpr TColor kBackground = 0x123456;
constexpr TColor kKey = 0x00FF00;

// 7 x 5 with key-coloured stretches at a row's start, middle and end, and a
// row of nothing but the key colour; its bottom-left pixel is the key.
TBitmap Picture() {
  std::vector<TColor> pixels;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      const bool key = y == 4 ? x == 0 || x > 4 : y == 2 || (x + y) % 3 == 0;
      pixels.push_back(key ? kKey : static_cast<TColor>(0x010000 * (y + 1) + 0x100 * (x + 1)));
    }
  }
  return {7, 5, pixels};
}

struct DrawCase {
  int x;
  int y;
  TRect clip;  // layout pixels
};

TEST(CanvasDrawTest, EveryDevicePixelIsThePicturePixelAboveIt) {
  const TBitmap picture = Picture();
  const DrawCase cases[] = {
      {2, 1, {0, 0, 12, 9}},    // whole, inside
      {2, 1, {3, 2, 6, 5}},     // cut on every side
      {-3, -2, {0, 0, 12, 9}},  // partly off the framebuffer's top-left
      {8, 6, {0, 0, 12, 9}},    // partly off its bottom-right
      {2, 1, {5, 0, 12, 3}},    // cut through a key-coloured stretch
  };
  NoText text;
  for (const int k : {1, 2, 3}) {
    for (const bool transparent : {false, true}) {
      for (const DrawCase& c : cases) {
        Framebuffer target(12, 9, kBackground, k);
        TCanvas(target, c.clip, text).Draw(c.x, c.y, picture, transparent);
        const std::string where = "k=" + std::to_string(k) + (transparent ? " transparent" : " opaque") +
                                  " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        for (int py = 0; py < target.DeviceHeight(); ++py) {
          for (int px = 0; px < target.DeviceWidth(); ++px) {
            const int lx = px / k;
            const int ly = py / k;
            TColor expected = kBackground;
            if (c.clip.Contains(lx, ly) && lx >= c.x && lx < c.x + 7 && ly >= c.y && ly < c.y + 5) {
              const TColor p = picture.Pixel(lx - c.x, ly - c.y);
              if (!transparent || p != kKey) expected = p;
            }
            ASSERT_EQ(target.At(px, py), expected) << where << ", device pixel " << px << "," << py;
          }
        }
      }
    }
  }
}

}  // namespace
