#include "toolkit/graphics/TCanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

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
// n pixels (none where n <= 0) from src to dst, which do not overlap.
inline void CopyRun(TColor* dst, const TColor* src, std::int64_t n) {
  if (n > 8) {
    std::memcpy(dst, src, static_cast<std::size_t>(n) * sizeof(TColor));
    return;
  }
  for (std::int64_t i = 0; i < n; ++i) dst[i] = src[i];
}

// Picture pixels s[0, n) into out, each k device pixels wide: the factor a
// constant, so that the loop is a plain run of stores.
template <int K>
void Widen(TColor* out, const TColor* s, std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i)
    for (int j = 0; j < K; ++j) out[i * K + j] = s[i];
}

// Copies device columns [left, right) of one row from the picture row `src`
// placed at layout column x, each picture pixel k (more than 1) device pixels
// wide.
void CopyColumns(TColor* row, std::int64_t left, std::int64_t right, const TColor* src, std::int64_t x,
                 std::int64_t k) {
  const TColor* s = src + (left / k - x);
  std::int64_t px = left;
  // A picture pixel cut by `left` or by `right` is filled as far as it shows.
  if (const std::int64_t cut = left % k; cut != 0) {
    const std::int64_t end = std::min(right, left - cut + k);
    std::fill(row + px, row + end, *s++);
    px = end;
  }
  const std::int64_t whole = (right - px) / k;
  switch (k) {
    case 2: Widen<2>(row + px, s, whole); break;
    case 3: Widen<3>(row + px, s, whole); break;
    default:
      for (std::int64_t i = 0; i < whole; ++i) std::fill_n(row + px + i * k, k, s[i]);
      break;
  }
  px += whole * k;
  s += whole;
  if (px < right) std::fill(row + px, row + right, *s);
}

// The device columns of picture columns [begin, end) at layout column x,
// magnified k times and cut to [left, right).
std::pair<std::int64_t, std::int64_t> DeviceSpan(std::int64_t begin, std::int64_t end, std::int64_t x,
                                                 std::int64_t k, std::int64_t left, std::int64_t right) {
  return {std::max(left, (x + begin) * k), std::min(right, (x + end) * k)};
}
}  // namespace

// Pixels for pixels: each row copied at once, or run by run, each run cut to
// the clip. Most runs are short, so those are copied in place rather than
// through a call.
void TCanvas::DrawUnmagnified(std::int64_t x, std::int64_t y, const TBitmap& bitmap, bool transparent,
                              const TRect& a) {
  for (auto py = a.Top; py < a.Bottom; ++py) {
    TColor* row = target_.Row(static_cast<int>(py));
    const int sy = static_cast<int>(py - y);
    const TColor* src = bitmap.Row(sy);  // column c of the device row is src[c - x]
    if (!transparent) {
      std::memcpy(row + a.Left, src + (a.Left - x),
                  static_cast<std::size_t>(a.Right - a.Left) * sizeof(TColor));
      continue;
    }
    for (const TBitmap::Run& run : bitmap.Runs(sy)) {
      const std::int64_t left = std::max(a.Left, x + run.Begin);
      const std::int64_t right = std::min(a.Right, x + run.End);
      CopyRun(row + left, src + (left - x), right - left);
    }
  }
}

void TCanvas::Draw(std::int64_t x, std::int64_t y, const TBitmap& bitmap, bool transparent) {
  const std::int64_t k = target_.Scale();
  const TRect whole = target_.ToDevice({x, y, x + bitmap.Width(), y + bitmap.Height()});
  const TRect a = whole.Intersect(deviceClip_);
  if (a.IsEmpty()) return;
  if (k == 1) {
    DrawUnmagnified(x, y, bitmap, transparent, a);
    return;
  }
  // Each picture pixel covers k x k device pixels: no smoothing. An opaque
  // picture is copied row by row; a transparent one run by run, leaving out
  // its key colour. A picture row is widened once, into the first of its k
  // device rows, and the others copy that one.
  const TColor* widened = nullptr;  // the device row the current picture row was widened into
  int widenedRow = -1;
  for (auto py = a.Top; py < a.Bottom; ++py) {
    TColor* row = target_.Row(static_cast<int>(py));
    const int sy = static_cast<int>(py / k - y);
    const TColor* src = bitmap.Row(sy);
    if (sy == widenedRow) {
      src = widened;
      if (!transparent) {
        std::copy(src + a.Left, src + a.Right, row + a.Left);
      } else {
        for (const TBitmap::Run& run : bitmap.Runs(sy)) {
          const auto [left, right] = DeviceSpan(run.Begin, run.End, x, k, a.Left, a.Right);
          if (left < right) std::copy(src + left, src + right, row + left);
        }
      }
      continue;
    }
    if (!transparent) {
      CopyColumns(row, a.Left, a.Right, src, x, k);
    } else {
      for (const TBitmap::Run& run : bitmap.Runs(sy)) {
        const auto [left, right] = DeviceSpan(run.Begin, run.End, x, k, a.Left, a.Right);
        if (left < right) CopyColumns(row, left, right, src, x, k);
      }
    }
    widened = row;
    widenedRow = sy;
  }
}

void TCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text, const TFont& font) {
  const int k = target_.Scale();
  TFont device = font;
  device.Height = font.Height * k;
  text_.Draw(target_, deviceClip_, x * k, y * k, text, device);
}
