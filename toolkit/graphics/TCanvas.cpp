#include "toolkit/graphics/TCanvas.h"

#include <algorithm>

#include "toolkit/graphics/TBitmap.h"
#include "toolkit/graphics/TFont.h"
#include "toolkit/graphics/TextRenderer.h"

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
  FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
  FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottomRight);
}

namespace {
// Copies device columns [left, right) of one row from the picture row `src`
// placed at layout column x, each picture pixel k device pixels wide.
void CopyColumns(TColor* row, std::int64_t left, std::int64_t right, const TColor* src, std::int64_t x,
                 std::int64_t k) {
  if (k == 1) {
    std::copy(src + (left - x), src + (right - x), row + left);
    return;
  }
  const TColor* s = src + (left / k - x);
  std::int64_t within = left % k;  // device columns of this picture pixel done
  for (auto px = left; px < right; ++px) {
    row[px] = *s;
    if (++within == k) {
      within = 0;
      ++s;
    }
  }
}
}  // namespace

void TCanvas::Draw(std::int64_t x, std::int64_t y, const TBitmap& bitmap, bool transparent) {
  const std::int64_t k = target_.Scale();
  const TRect whole = target_.ToDevice({x, y, x + bitmap.Width(), y + bitmap.Height()});
  const TRect a = whole.Intersect(deviceClip_);
  if (a.IsEmpty()) return;
  // Each picture pixel covers k x k device pixels: no smoothing. An opaque
  // picture is copied row by row; a transparent one run by run, leaving out
  // its key colour. Runs of a picture shown unmagnified and uncut, as the
  // game's mostly are, go straight to their place.
  const bool plain = k == 1 && a.Left == whole.Left && a.Right == whole.Right;
  for (auto py = a.Top; py < a.Bottom; ++py) {
    TColor* row = target_.Row(static_cast<int>(py));
    const int sy = static_cast<int>((k == 1 ? py : py / k) - y);
    const TColor* src = bitmap.Row(sy);
    if (!transparent) {
      CopyColumns(row, a.Left, a.Right, src, x, k);
    } else if (plain) {
      TColor* dst = row + x;
      for (const TBitmap::Run& run : bitmap.Runs(sy))
        std::copy(src + run.Begin, src + run.End, dst + run.Begin);
    } else {
      for (const TBitmap::Run& run : bitmap.Runs(sy)) {
        const std::int64_t left = std::max(a.Left, (x + run.Begin) * k);
        const std::int64_t right = std::min(a.Right, (x + run.End) * k);
        if (left < right) CopyColumns(row, left, right, src, x, k);
      }
    }
  }
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text, const TFont& font) {
  const int k = target_.Scale();
  TFont device = font;
  device.Height = font.Height * k;
  text_.Draw(target_, deviceClip_, x * k, y * k, text, device);
}
