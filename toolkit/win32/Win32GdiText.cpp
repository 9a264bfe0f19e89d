#include "toolkit/win32/Win32GdiText.h"

#include <algorithm>

#include "toolkit/base/Cp1252.h"
#include "toolkit/win32/Win32TopDownDib.h"
#include "toolkit/win32/Win32Error.h"

namespace {

// The soft hyphen only marks where a word may break: it has no width and
// draws nothing, so it is left out before Windows sees the text.
constexpr std::uint8_t kSoftHyphen = 0xAD;

// The name Windows maps to its scalable dialog face.
const std::wstring kScalableDialogFont = L"MS Shell Dlg";

// The largest factor a bitmap face is magnified by.
constexpr int kMostMagnified = 8;

// Code page 1252 as UTF-16: every one of its characters lies in the BMP.
std::wstring WideFromCp1252(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (b != kSoftHyphen) wide.push_back(static_cast<wchar_t>(Cp1252ToUnicode(b)));
  }
  return wide;
}

std::string Describe(const TFont& font) {
  return "the font '" + font.Name + "' at height " + std::to_string(font.Height);
}

// Blends one colour channel of `color` over `under` by that channel's coverage.
std::uint32_t Mix(TColor color, TColor under, std::uint32_t coverage, int shift) {
  const std::uint32_t a = (coverage >> shift) & 0xFF;
  const std::uint32_t sc = (color >> shift) & 0xFF;
  const std::uint32_t dc = (under >> shift) & 0xFF;
  return ((sc * a + dc * (255 - a) + 127) / 255) << shift;
}

}  // namespace

Win32GdiText::Win32GdiText() : dc_(CreateCompatibleDC(nullptr)) {
  if (dc_ == nullptr) throw Win32Error("Cannot create a device context to draw text in");
  initialFont_ = GetCurrentObject(dc_, OBJ_FONT);
  initialBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
  // White on black: the brightness drawn is the coverage.
  SetTextColor(dc_, 0xFFFFFF);
  SetBkColor(dc_, 0x000000);
  SetBkMode(dc_, OPAQUE);
  SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

Win32GdiText::~Win32GdiText() {
  // The device context lets go of the objects before they are deleted.
  SelectObject(dc_, initialFont_);
  SelectObject(dc_, initialBitmap_);
  for (const auto& [key, font] : fonts_) DeleteObject(font.handle);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

HFONT Win32GdiText::Make(const TFont& font, const std::wstring& name, int height, bool exactOnly,
                         TEXTMETRICW& metrics) {
  if (name.size() >= LF_FACESIZE)
    throw EWindowSystemError("Cannot create " + Describe(font) + ": its name is longer than " +
                             std::to_string(LF_FACESIZE - 1) + " characters");
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWeight = FW_NORMAL;
  description.lfCharSet = DEFAULT_CHARSET;
  // Grey coverage where the face is smoothed, never colour fringes.
  description.lfQuality = ANTIALIASED_QUALITY;
  std::copy(name.begin(), name.end(), description.lfFaceName);
  HFONT handle = CreateFontIndirectW(&description);
  if (handle == nullptr) throw Win32Error("Cannot create " + Describe(font));
  SelectObject(dc_, handle);
  if (GetTextMetricsW(dc_, &metrics) == 0) {
    SelectObject(dc_, initialFont_);
    DeleteObject(handle);
    throw Win32Error("Cannot measure " + Describe(font));
  }
  // A negative height is the characters' height without internal leading.
  const int made = height < 0 ? metrics.tmInternalLeading - metrics.tmHeight : metrics.tmHeight;
  const bool bitmapFace = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
  if (exactOnly && bitmapFace && made != height) {
    SelectObject(dc_, initialFont_);
    DeleteObject(handle);
    return nullptr;
  }
  return handle;
}

const Win32GdiText::Font& Win32GdiText::Select(const TFont& font) {
  auto [it, made] = fonts_.try_emplace({font.Name, font.Height});
  Font& entry = it->second;
  if (!made) {
    SelectObject(dc_, entry.handle);
    return entry;
  }
  try {
    TEXTMETRICW metrics{};
    // The height as asked where the face has it; else the smallest whole
    // factor of it whose size the face has; else the size Windows picks.
    const std::wstring name = WideFromCp1252(font.Name);
    entry.handle = Make(font, name, font.Height, true, metrics);
    for (int factor = 2; factor <= kMostMagnified && entry.handle == nullptr; ++factor) {
      if (font.Height % factor != 0 || font.Height / factor == 0) continue;
      entry.handle = Make(font, name, font.Height / factor, true, metrics);
      if (entry.handle != nullptr) entry.magnified = factor;
    }
    // A bitmap face made for another density has other sizes (Windows picks
    // its set by the desktop's density): the dialog font, which scales, then.
    if (entry.handle == nullptr) entry.handle = Make(font, kScalableDialogFont, font.Height, false, metrics);
    entry.lineHeight = metrics.tmHeight;
  } catch (...) {
    SelectObject(dc_, initialFont_);
    fonts_.erase(it);
    throw;
  }
  return entry;
}

TPoint Win32GdiText::Extent(const TFont& font, std::string_view text) {
  return Measure(font, WideFromCp1252(text));
}

TPoint Win32GdiText::Measure(const TFont& font, const std::wstring& wide) {
  const Font& selected = Select(font);
  const int m = selected.magnified;
  if (wide.empty()) return {0, selected.lineHeight * m};
  SIZE size{};
  if (GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &size) == 0)
    throw Win32Error("Cannot measure a text in " + Describe(font));
  return {static_cast<int>(size.cx) * m, static_cast<int>(size.cy) * m};
}

void Win32GdiText::Reserve(int width, int height) {
  if (width <= bitmapWidth_ && height <= bitmapHeight_) return;
  const int newWidth = std::max(width, bitmapWidth_);
  const int newHeight = std::max(height, bitmapHeight_);
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(newWidth, newHeight, &bits);
  if (bitmap == nullptr)
    throw Win32Error("Cannot create a " + std::to_string(newWidth) + " x " + std::to_string(newHeight) +
                     " bitmap to draw text in");
  SelectObject(dc_, bitmap);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  bits_ = static_cast<std::uint32_t*>(bits);
  bitmapWidth_ = newWidth;
  bitmapHeight_ = newHeight;
}

void Win32GdiText::Draw(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y,
                        std::string_view text, const TFont& font) {
  const std::wstring wide = WideFromCp1252(text);
  const TPoint extent = Measure(font, wide);
  if (extent.X == 0) return;
  const int m = Select(font).magnified;
  // Only the part of the text's box that shows is drawn: Windows draws the
  // face's pixels under it, each then covering m x m device pixels.
  const TRect box = TRect{x, y, x + extent.X, y + extent.Y}.Intersect(clip).Intersect(target.DeviceBounds());
  if (box.IsEmpty()) return;
  const TRect drawn{(box.Left - x) / m, (box.Top - y) / m, (box.Right - x + m - 1) / m,
                    (box.Bottom - y + m - 1) / m};
  const auto width = static_cast<int>(drawn.Right - drawn.Left);
  const auto height = static_cast<int>(drawn.Bottom - drawn.Top);
  Reserve(width, height);
  const RECT area{0, 0, width, height};
  if (ExtTextOutW(dc_, static_cast<int>(-drawn.Left), static_cast<int>(-drawn.Top), ETO_OPAQUE | ETO_CLIPPED,
                  &area, wide.data(), static_cast<UINT>(wide.size()), nullptr) == 0)
    throw Win32Error("Cannot draw a text in " + Describe(font));
  GdiFlush();  // before the bitmap's memory is read
  const TColor color = font.Color & 0xFFFFFF;
  for (std::int64_t row = box.Top; row < box.Bottom; ++row) {
    const std::uint32_t* coverage = bits_ + ((row - y) / m - drawn.Top) * bitmapWidth_ - drawn.Left;
    TColor* out = target.Row(static_cast<int>(row));
    for (std::int64_t column = box.Left; column < box.Right; ++column) {
      const std::uint32_t c = coverage[(column - x) / m] & 0xFFFFFF;
      if (c == 0) continue;
      out[column] =
          Mix(color, out[column], c, 16) | Mix(color, out[column], c, 8) | Mix(color, out[column], c, 0);
    }
  }
}
