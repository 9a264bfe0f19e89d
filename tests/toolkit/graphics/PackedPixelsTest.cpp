// Pictures packed as runs of palette colours come back pixel for pixel, and
// runs that do not fit the picture are refused rather than written past it.
#include "toolkit/graphics/PackedPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Sends pictures through PackPixels and back through UnpackPixels, then hands UnpackPixels run
// bytes written by hand to see misfits rejected. A run is a palette index followed by a length,
// and runs fill the picture row by row. RoundTrip passes on the palette and runs just as packed;
// it fills the output with 0xDEADBEEF beforehand, so that a pixel left unwritten differs from the
// input.
std::vector<TColor> RoundTrip(const std::vector<TColor>& pixels, int width) {
  const PackedPixels packed = PackPixels(pixels, width);
  std::vector<TColor> out(pixels.size(), 0xDEADBEEF);
  UnpackPixels(packed.Palette, packed.Runs, width, out);
  return out;
}

TEST(PackedPixels, ComeBackAsTheyWere) {
  struct Case {
    const char* what;
    std::vector<TColor> pixels;
    int width;
  };
  std::vector<TColor> longRun(300, 0x123456);  // a length of two bytes
  longRun.push_back(0x654321);
  std::vector<TColor> manyColours;
  for (TColor c = 0; c < 256; ++c) manyColours.push_back(c * 0x010101);
  const std::vector<Case> cases = {
      {"no rows", {}, 3},
      {"one pixel", {0xFFFFFF}, 1},
      {"rows of one colour do not run into each other", {1, 1, 1, 1, 2, 2}, 2},
      {"a colour again after another", {5, 6, 5, 5, 6, 5}, 3},
      {"a run of 127, 128 and 300", std::vector<TColor>(127 + 128, 9), 127 + 128},
      {"a row of 301", longRun, 301},
      {"256 colours", manyColours, 16},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTrip(c.pixels, c.width), c.pixels) << c.what;
  // A length is stored seven bits at a time, lowest first, with the top bit set when another byte
  // follows: 128 becomes 0x80 (low bits 0, more to come) and 0x01 (1 * 128).
  EXPECT_EQ(PackPixels(std::vector<TColor>(128, 7), 128).Runs, (std::vector<std::uint8_t>{0, 0x80, 0x01}));
}

TEST(PackedPixels, MoreThan256ColoursOrNoWholeRowsAreRefused) {
  std::vector<TColor> tooMany;
  // One row of 257 distinct values: the width fits, so only the number of colours can cause the
  // refusal.
  for (TColor c = 0; c < 257; ++c) tooMany.push_back(c);
  EXPECT_THROW((void)PackPixels(tooMany, 257), std::invalid_argument);
  EXPECT_THROW((void)PackPixels(std::vector<TColor>(5, 1), 2), std::invalid_argument);
}

TEST(PackedPixels, RunsThatDoNotFitAreRefused) {
  const std::vector<TColor> palette = {0x111111, 0x222222};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> runs;
  };
  // Each against a picture of 2 x 2.
  const std::vector<Case> cases = {
      {"too few pixels", {0, 2, 1, 1}},
      {"too many pixels", {0, 2, 1, 2, 0, 1}},
      {"a run across a row's end", {0, 3, 1, 1}},
      {"a colour past the palette", {0, 2, 2, 2}},
      {"a length cut off", {0, 2, 1, 0x81}},
      {"a run of none", {0, 0, 0, 2, 1, 2}},
      {"a length of more than five bytes", {0, 0x82, 0x80, 0x80, 0x80, 0x80, 0x00, 1, 2}},
  };
  // The total alone decides nothing: {0, 3, 1, 1} adds up to four pixels, yet its first run would
  // cross from row 0 into row 1.
  for (const Case& c : cases) {
    std::vector<TColor> out(4);
    EXPECT_THROW(UnpackPixels(palette, c.runs, 2, out), std::invalid_argument) << c.what;
  }
  std::vector<TColor> out(4);
  UnpackPixels(palette, std::vector<std::uint8_t>{0, 2, 1, 1, 0, 1}, 2, out);
  EXPECT_EQ(out, (std::vector<TColor>{0x111111, 0x111111, 0x222222, 0x111111}));
}

}  // namespace
