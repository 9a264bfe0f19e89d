#pragma once
// A tiny fixed-seed random generator: the same numbers on every compiler and
// standard library, so the speckled pictures come out byte-identical.
#include <cstdint>

class Xorshift32 {
 public:
  explicit Xorshift32(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}

  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // 0 .. n-1 for n > 0; the small modulo bias does not matter for pictures.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // lo .. hi inclusive.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // True in `percent` of 100 calls on average.
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  std::uint32_t state_;
};
