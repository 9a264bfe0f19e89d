#pragma once
// A stretch of one row of a picture holding no key colour: columns
// [Begin, End). Drawing transparently copies runs instead of testing pixels.
struct PixelRun {
  int Begin;
  int End;
};
