// A framebuffer drawn in a window system's memory, whose rows are further
// apart than the window is wide, and its way back into memory of its own.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/graphics/Framebuffer.h"

namespace {

constexpr TColor kUntouched = 0x123456;
constexpr int kWidth = 3;
constexpr int kHeight = 2;
constexpr std::size_t kPitch = 5;

// Every pixel its own colour.
void Paint(Framebuffer& f) {
  for (int y = 0; y < f.DeviceHeight(); ++y)
    for (int x = 0; x < f.DeviceWidth(); ++x) f.Set(x, y, static_cast<TColor>(10 * y + x));
}

void ExpectPainted(const Framebuffer& f) {
  for (int y = 0; y < f.DeviceHeight(); ++y)
    for (int x = 0; x < f.DeviceWidth(); ++x)
      EXPECT_EQ(f.At(x, y), static_cast<TColor>(10 * y + x)) << x << "," << y;
}

TEST(FramebufferTest, DrawsInTheWindowSystemsRowsAndLeavesTheirSpareColumns) {
  std::vector<TColor> memory(kPitch * kHeight, kUntouched);
  Framebuffer f(kWidth, kHeight, 1, {memory.data(), kPitch});
  EXPECT_FALSE(f.InOwnMemory());
  Paint(f);
  EXPECT_EQ(memory,
            (std::vector<TColor>{0, 1, 2, kUntouched, kUntouched, 10, 11, 12, kUntouched, kUntouched}));
}

TEST(FramebufferTest, CopiesAndMovesOutOfTheWindowSystemsMemoryKeepThePixels) {
  std::vector<TColor> memory(kPitch * kHeight, kUntouched);
  Framebuffer f(kWidth, kHeight, 1, {memory.data(), kPitch});
  Paint(f);

  const Framebuffer copy = f;
  EXPECT_TRUE(copy.InOwnMemory());
  EXPECT_EQ(copy.Pitch(), static_cast<std::size_t>(kWidth));
  ExpectPainted(copy);

  f.MoveToOwnMemory();
  EXPECT_TRUE(f.InOwnMemory());
  ExpectPainted(f);
  // The window system's memory is no longer drawn in.
  f.Set(0, 0, 99);
  EXPECT_EQ(memory[0], 0u);

  const Framebuffer moved = std::move(f);
  EXPECT_EQ(moved.At(0, 0), 99u);
  EXPECT_EQ(moved.At(2, 1), 12u);
}

}  // namespace
