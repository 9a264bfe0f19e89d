#pragma once
// A picture with an alpha channel, one 32-bit word per pixel.
#include <cstdint>
#include <vector>

struct ArgbPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, top row first; alpha 0 is transparent
};
