/*
 * Draws rectangles, bevelled frames, bitmaps and text into a framebuffer, taking layout
 * coordinates and writing device pixels. FillRect and Draw scale their rectangle, cut it to
 * deviceClip_ and write the rows directly; Frame3D builds on FillRect, and TextOut leaves the
 * clipping to RenderText.
 */
#include "TCanvas.h"

#include "TBitmap.h"
#include "TFont.h"
#include "TtfText.h"

void TCanvas::FillRect(const TRect& r, TColor color) {
  const TRect a = target_.ToDevice(r).Intersect(deviceClip_);
  if (a.IsEmpty()) return;
  for (auto y = a.Top; y < a.Bottom; ++y) {
    TColor* row = target_.Row(static_cast<int>(y));
    std::fill(row + a.Left, row + a.Right, color);
  }
}

void TCanvas::Frame3D(const TRect& r, TColor topLeft, TColor bottomRight) {
  FillRect({r.Left, r.Top, r.Right, r.Top + 1}, topLeft);
  FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, topLeft);
  // Drawn after the other two edges, so bottomRight wins in the top-right and bottom-left corners.
  FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

void TCanvas::Draw(std::int64_t x, std::int64_t y, const TBitmap& bitmap, bool transparent) {
  const std::int64_t k = target_.Scale();
  const TRect a = target_.ToDevice({x, y, x + bitmap.Width(), y + bitmap.Height()}).Intersect(deviceClip_);
  if (a.IsEmpty()) return;
  const TColor key = bitmap.KeyColor();
  // Each picture pixel covers k x k device pixels: no smoothing.
  for (auto py = a.Top; py < a.Bottom; ++py) {
    TColor* row = target_.Row(static_cast<int>(py));
    const int sy = static_cast<int>(py / k - y);
    // The clip may start inside a magnified pixel: with k = 2, x = 5 and a.Left = 13, the column
    // is 13 / 2 - 5 = 1, and 13 % 2 = 1 of its two device columns is already past.
    int sx = static_cast<int>(a.Left / k - x);
    std::int64_t within = a.Left % k;  // device columns of this picture pixel done
    for (auto px = a.Left; px < a.Right; ++px) {
      const TColor c = bitmap.Pixel(sx, sy);
      if (!transparent || c != key) row[px] = c;
      if (++within == k) {
        within = 0;
        ++sx;
      }
    }
  }
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text, const TFont& font) {
  const int k = target_.Scale();
  TFont device = font;
  device.Height = font.Height * k;
  RenderText(target_, deviceClip_, x * k, y * k, text, device);
}
