#pragma once
// A picture with an alpha channel, as desktop icons are stored.
#include <cstdint>
#include <vector>

#include "assets/draw/Canvas24.h"

struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // red, green, blue, alpha; top row first
};

// Averages each `factor` x `factor` block of `fine` into one pixel: its alpha
// is the share of the block's pixels that are not see-through, its colour the
// mean of those pixels. `fine`'s sides must be multiples of `factor`.
RgbaPicture Downsample(const Canvas24& fine, const std::vector<bool>& seeThrough, int factor);
