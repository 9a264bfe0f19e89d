#pragma once
// Rectangles that overlap made into ones that do not, so that each pixel is
// painted and presented once.
#include <span>
#include <vector>

#include "toolkit/base/Types.h"

// Appends to `out` the parts of `a` outside `b`: at most four rectangles.
void SubtractRect(const TRect& a, const TRect& b, std::vector<TRect>& out);

// Rectangles covering exactly the union of `rects`, none overlapping another;
// each rectangle keeps its place, later ones losing what earlier ones cover.
std::vector<TRect> DisjointRects(std::span<const TRect> rects);
