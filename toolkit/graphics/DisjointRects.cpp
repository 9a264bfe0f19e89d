/*
 * Makes a list of rectangles disjoint by cutting from each one whatever the rectangles accepted
 * before it cover.
 */
#include "toolkit/graphics/DisjointRects.h"

void SubtractRect(const TRect& a, const TRect& b, std::vector<TRect>& out) {
  const TRect i = a.Intersect(b);
  if (i.IsEmpty()) {
    if (!a.IsEmpty()) out.push_back(a);
    return;
  }
  // Full-width bands above and below the overlap, then its left and right.
  const TRect parts[] = {{a.Left, a.Top, a.Right, i.Top},
                         {a.Left, i.Bottom, a.Right, a.Bottom},
                         {a.Left, i.Top, i.Left, i.Bottom},
                         {i.Right, i.Top, a.Right, i.Bottom}};
  // Bands that touch an edge come out empty and are dropped. A 10 x 10 square less (4, 4, 6, 6)
  // leaves areas 40, 40, 8 and 8: 96 pixels.
  for (const TRect& p : parts)
    if (!p.IsEmpty()) out.push_back(p);
}

std::vector<TRect> DisjointRects(std::span<const TRect> rects) {
  std::vector<TRect> disjoint;
  std::vector<TRect> pieces;
  std::vector<TRect> rest;
  for (const TRect& r : rects) {
    pieces.assign(1, r);
    for (const TRect& done : disjoint) {
      rest.clear();
      // What survives one accepted rectangle is cut by the next.
      for (const TRect& p : pieces) SubtractRect(p, done, rest);
      pieces.swap(rest);
    }
    for (const TRect& p : pieces)
      if (!p.IsEmpty()) disjoint.push_back(p);
  }
  return disjoint;
}
