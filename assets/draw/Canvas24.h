#pragma once
// A small RGB picture in memory and the few flat shapes the game's pictures
// are drawn from. All arithmetic is integer, so every run paints the same
// pixels on every compiler.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
};

class Canvas24 {
 public:
  Canvas24(int width, int height, Rgb background);

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  // Keeps all later drawing inside the box (inclusive), so a figure with
  // ragged edges still fits its frame exactly.
  void ClipTo(int left, int top, int right, int bottom);
  // Column x, row y from the top-left corner; the point must be inside.
  [[nodiscard]] Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }

  // Every shape is clipped to the picture and the clip box; corners and
  // boxes are inclusive.
  void Set(int x, int y, Rgb c);
  void FillRect(int left, int top, int right, int bottom, Rgb c);
  // The ellipse that fits the box: pixels whose centres lie inside it.
  void FillEllipse(int left, int top, int right, int bottom, Rgb c);
  // Pixels whose centres lie inside the polygon (even-odd rule).
  void FillPolygon(std::initializer_list<Point> corners, Rgb c);
  void FillPolygon(const std::vector<Point>& corners, Rgb c);
  // A line stamped with a round brush `thickness` pixels across.
  void Line(Point from, Point to, Rgb c, int thickness = 1);
  void Polyline(std::initializer_list<Point> points, Rgb c, int thickness = 1);
  void Polyline(const std::vector<Point>& points, Rgb c, int thickness = 1);

  // The same shapes with an outline `border` pixels wide.
  void OutlinedEllipse(int left, int top, int right, int bottom, Rgb fill, Rgb outline, int border = 1);
  void OutlinedPolygon(std::initializer_list<Point> corners, Rgb fill, Rgb outline, int border = 1);

  // Repaints pixels of colour `from` inside the box with `to`.
  void Recolour(int left, int top, int right, int bottom, Rgb from, Rgb to);

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void Stamp(int x, int y, Rgb c, int thickness);

  [[nodiscard]] bool Drawable(int x, int y) const {
    return x >= clipLeft_ && y >= clipTop_ && x <= clipRight_ && y <= clipBottom_;
  }

  int width_;
  int height_;
  int clipLeft_ = 0;
  int clipTop_ = 0;
  int clipRight_;
  int clipBottom_;
  std::vector<Rgb> pixels_;  // top row first
};
