// Overlapping invalid rectangles made disjoint: every pixel of their union
// covered exactly once, nothing outside it.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "toolkit/graphics/DisjointRects.h"

namespace {

// Checks DisjointRects by counting pixels, so any way of cutting up the union passes as long as it
// has no gap, no overlap and no excess. Each named case supplies the input rectangles, and the one
// test body runs once per case.
struct RectsCase {
  const char* name;
  std::vector<TRect> rects;
};
void PrintTo(const RectsCase& c, std::ostream* os) { *os << c.name; }

class DisjointRectsTest : public ::testing::TestWithParam<RectsCase> {};

TEST_P(DisjointRectsTest, CoverTheUnionExactlyOnce) {
  const std::vector<TRect>& rects = GetParam().rects;
  const std::vector<TRect> disjoint = DisjointRects(rects);
  // The cases' coordinates lie in 0..40, so the grid leaves a margin in which stray cover would
  // show.
  for (std::int64_t y = -5; y < 45; ++y) {
    for (std::int64_t x = -5; x < 45; ++x) {
      bool inUnion = false;
      for (const TRect& r : rects) inUnion = inUnion || r.Contains(x, y);
      int covers = 0;
      for (const TRect& d : disjoint) covers += d.Contains(x, y) ? 1 : 0;
      ASSERT_EQ(covers, inUnion ? 1 : 0) << "at " << x << "," << y;
    }
  }
  // An empty rectangle covers no pixel, so the count above cannot notice one.
  for (const TRect& d : disjoint) EXPECT_FALSE(d.IsEmpty());
}

// In MovedSideways the two areas add up to 1200 pixels but the union has 900: the shared 300 must
// be covered once.
INSTANTIATE_TEST_SUITE_P(
    Rects, DisjointRectsTest,
    ::testing::Values(RectsCase{"None", {}}, RectsCase{"One", {{0, 0, 10, 10}}},
                      RectsCase{"Apart", {{0, 0, 10, 10}, {20, 20, 30, 30}}},
                      // A picture moved 10 to the right: its old and new place.
                      RectsCase{"MovedSideways", {{0, 0, 20, 30}, {10, 0, 30, 30}}},
                      RectsCase{"MovedDiagonally", {{0, 0, 20, 20}, {5, 8, 25, 28}}},
                      RectsCase{"Inside", {{0, 0, 40, 40}, {10, 10, 20, 20}}},
                      RectsCase{"Around", {{10, 10, 20, 20}, {0, 0, 40, 40}}},
                      RectsCase{"Cross", {{0, 15, 40, 25}, {15, 0, 25, 40}}},
                      RectsCase{"ThreeOverlapping", {{0, 0, 20, 20}, {10, 10, 30, 30}, {5, 15, 35, 18}}},
                      RectsCase{"EmptyOnes", {{5, 5, 5, 20}, {0, 0, 10, 10}, {30, 30, 20, 40}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
