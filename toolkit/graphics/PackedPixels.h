#pragma once
// A picture's pixels packed for storing in the program: its colours once, then
// each row as runs of one colour, a run being the colour's index (one byte)
// and its length (LEB128: seven bits a byte, low bits first, the top bit set
// on every byte but the last). Runs never cross a row's end. The six pictures
// the game shows take about a tenth of their unpacked size so, and unpacking
// is a fill per run.
#include <cstdint>
#include <span>
#include <vector>

#include "toolkit/base/Types.h"

struct PackedPixels {
  std::vector<TColor> Palette;  // at most 256 colours
  std::vector<std::uint8_t> Runs;
};

// Throws std::invalid_argument when the picture has more than 256 colours or
// `pixels` is not `width` times a whole number of rows.
PackedPixels PackPixels(std::span<const TColor> pixels, int width);

// Fills `out` (the picture's width times height pixels, top row first) from
// `runs`. Throws std::invalid_argument when the runs do not cover `out`
// exactly, row by row, or name a colour the palette lacks.
void UnpackPixels(std::span<const TColor> palette, std::span<const std::uint8_t> runs, int width,
                  std::span<TColor> out);
