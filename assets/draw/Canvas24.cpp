/*
 * Draws filled and outlined shapes into a pixel buffer in memory, using integer arithmetic only.
 * Lines are built from brush stamps, and the outlined shapes from the plain fills and lines. Each
 * pixel written is either tested by Set or lies in a loop already cut to the clip box, so shapes
 * may run over the edges. Colours replace what was there without blending, which makes the order
 * of calls decide what stays visible.
 */
#include "assets/draw/Canvas24.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

// ceil(n / d) for d > 0.
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

}  // namespace

Canvas24::Canvas24(int width, int height, Rgb background)
    : width_(width), height_(height), clipRight_(width - 1), clipBottom_(height - 1) {
  // This has to come before the allocation: a negative size cast to size_t would ask for an
  // enormous buffer.
  if (width <= 0 || height <= 0) throw std::invalid_argument("Canvas24: empty size");
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
}

// Replaces the previous clip box rather than narrowing it. The clamping to the canvas matters
// because FillRect and Recolour index the pixels relying on it alone.
void Canvas24::ClipTo(int left, int top, int right, int bottom) {
  clipLeft_ = std::max(left, 0);
  clipTop_ = std::max(top, 0);
  clipRight_ = std::min(right, width_ - 1);
  clipBottom_ = std::min(bottom, height_ - 1);
}

void Canvas24::Set(int x, int y, Rgb c) {
  if (Drawable(x, y)) pixels_[Index(x, y)] = c;
}

// All four edges are inclusive, and a box with right < left or bottom < top paints nothing.
void Canvas24::FillRect(int left, int top, int right, int bottom, Rgb c) {
  for (int y = std::max(top, clipTop_); y <= std::min(bottom, clipBottom_); ++y)
    for (int x = std::max(left, clipLeft_); x <= std::min(right, clipRight_); ++x) pixels_[Index(x, y)] = c;
}

void Canvas24::FillEllipse(int left, int top, int right, int bottom, Rgb c) {
  // In doubled units the pixel centre (x + 0.5) is 2x + 1, so the test
  // (dx / rx)^2 + (dy / ry)^2 <= 1 stays in integers.
  const std::int64_t cx2 = left + right + 1;
  const std::int64_t cy2 = top + bottom + 1;
  // The full width serves as the radius in doubled units. A 4 x 4 box loses just its corners:
  // there dx = dy = -3 gives 288 against a limit of 256. The products need 64 bits, since a
  // 256-pixel circle already reaches 2^32.
  const std::int64_t rx2 = right - left + 1;
  const std::int64_t ry2 = bottom - top + 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const std::int64_t dx = 2 * x + 1 - cx2;
      const std::int64_t dy = 2 * y + 1 - cy2;
      if (dx * dx * ry2 * ry2 + dy * dy * rx2 * rx2 <= rx2 * rx2 * ry2 * ry2) Set(x, y, c);
    }
}

void Canvas24::FillPolygon(std::initializer_list<Point> corners, Rgb c) {
  FillPolygon(std::vector<Point>(corners), c);
}

// Fills between pairs of crossings, row by row, so areas a polygon covers twice stay unpainted.
// Corners lie on pixel boundaries: a square from (0, 0) to (4, 4) fills 0 to 3 both ways, unlike
// FillRect.
void Canvas24::FillPolygon(const std::vector<Point>& corners, Rgb c) {
  if (corners.size() < 3) return;
  int top = corners[0].y;
  int bottom = corners[0].y;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<std::int64_t> starts;
  for (int y = std::max(top, clipTop_); y <= std::min(bottom - 1, clipBottom_); ++y) {
    // Each edge the row's centre line (y + 0.5) crosses gives the first
    // pixel whose centre lies right of the crossing.
    starts.clear();
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point a = corners[i];
      const Point b = corners[(i + 1) % corners.size()];
      if (a.y == b.y) continue;
      const Point lo = a.y < b.y ? a : b;
      const Point hi = a.y < b.y ? b : a;
      // Taking the upper end and leaving out the lower counts a corner shared by two edges once,
      // which keeps the number of crossings even.
      if (y < lo.y || y >= hi.y) continue;
      // crossing X = lo.x + (y + 0.5 - lo.y) * (hi.x - lo.x) / (hi.y - lo.y);
      // first pixel = ceil(X - 0.5), all over the common denominator.
      const std::int64_t dy = hi.y - lo.y;
      const std::int64_t num =
          2 * std::int64_t{lo.x} * dy + (2 * std::int64_t{y} + 1 - 2 * lo.y) * (hi.x - lo.x) - dy;
      starts.push_back(CeilDiv(num, 2 * dy));
    }
    // Crossings were found in corner order; pairing needs them from left to right.
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 0; i + 1 < starts.size(); i += 2)
      for (std::int64_t x = starts[i]; x < starts[i + 1]; ++x) Set(static_cast<int>(x), y, c);
  }
}

void Canvas24::Stamp(int x, int y, Rgb c, int thickness) {
  // A round brush: offsets measured from the brush centre in doubled units.
  for (int i = 0; i < thickness; ++i)
    for (int j = 0; j < thickness; ++j) {
      // Thickness 4 drops the brush's corners, as 9 + 9 exceeds 17; up to 3 it is a full square.
      // Even brushes reach one pixel further right and down.
      const int u = 2 * i - (thickness - 1);
      const int v = 2 * j - (thickness - 1);
      if (u * u + v * v <= thickness * thickness + 1)
        Set(x + i - (thickness - 1) / 2, y + j - (thickness - 1) / 2, c);
    }
}

void Canvas24::Line(Point from, Point to, Rgb c, int thickness) {
  // Bresenham's walk, stamping the brush at every step.
  const int dx = std::abs(to.x - from.x);
  const int dy = -std::abs(to.y - from.y);
  const int sx = from.x < to.x ? 1 : -1;
  const int sy = from.y < to.y ? 1 : -1;
  int err = dx + dy;
  Point p = from;
  for (;;) {
    Stamp(p.x, p.y, c, thickness);
    if (p.x == to.x && p.y == to.y) break;
    // Both tests must use the error from before either step. From (0, 0) to (3, 1) the walk visits
    // (0, 0), (1, 0), (2, 1), (3, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      p.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      p.y += sy;
    }
  }
}

void Canvas24::Polyline(std::initializer_list<Point> points, Rgb c, int thickness) {
  Polyline(std::vector<Point>(points), c, thickness);
}

void Canvas24::Polyline(const std::vector<Point>& points, Rgb c, int thickness) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], c, thickness);
  // A single point has no segment to draw, so it becomes one dot.
  if (points.size() == 1) Stamp(points[0].x, points[0].y, c, thickness);
}

// The border lies inside the box; one too wide for it leaves only the outline colour.
void Canvas24::OutlinedEllipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline, int border) {
  FillEllipse(left, top, right, bottom, outline);
  FillEllipse(left + border, top + border, right - border, bottom - border, fill);
}

void Canvas24::OutlinedPolygon(std::initializer_list<Point> corners, Rgb fill, Rgb outline, int border) {
  std::vector<Point> ring(corners);
  FillPolygon(ring, fill);
  // Repeating the first corner makes the polyline draw the closing edge.
  ring.push_back(ring.front());
  Polyline(ring, outline, border);
}

// Changes exact matches of one colour anywhere in the box, connected or not.
void Canvas24::Recolour(int left, int top, int right, int bottom, Rgb from, Rgb to) {
  for (int y = std::max(top, clipTop_); y <= std::min(bottom, clipBottom_); ++y)
    for (int x = std::max(left, clipLeft_); x <= std::min(right, clipRight_); ++x)
      if (pixels_[Index(x, y)] == from) pixels_[Index(x, y)] = to;
}
