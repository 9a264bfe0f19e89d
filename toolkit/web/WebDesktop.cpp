/*
 * Keeps the windows' rectangles and pixels and flattens them into one RGBA buffer. Add places a
 * window and paints a dialog's frame; client pixels then either are drawn straight into the memory
 * from ClientMemory or are copied in by TakePixels. Remove and TakePixels return the canvas
 * rectangle concerned but leave the buffer alone, so a change shows there only after Compose has
 * run over that rectangle. The order of stack_ decides both what Compose paints last and what
 * WindowAt finds first, so an id must enter and leave windows_ and stack_ together.
 */
#include "toolkit/web/WebDesktop.h"

#include <algorithm>
#include <utility>

#include "toolkit/base/Cp1252.h"
#include "toolkit/base/Utf8.h"

namespace {

// A dialog's frame, in layout pixels: a dark line and a face-coloured band
// around it, a title bar above the client area.
constexpr int kBorder = 3;
constexpr int kTitleBar = 18;
constexpr int kCaptionIndent = 5;
constexpr TColor kFrameLine = RGB(64, 64, 64);
constexpr TColor kTitleBarColor = RGB(0, 0, 128);
constexpr TColor kCaptionColor = RGB(255, 255, 255);
constexpr TColor kEmptyCanvas = RGB(0, 0, 0);

// 0x00RRGGBB to the bytes R, G, B, A of image data, read as one
// little-endian word.
std::uint32_t ToRgba(TColor c) {
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// A UTF-8 title in code page 1252, which the text rasteriser draws; a
// character it does not hold shows as "?".
std::string TitleInCp1252(const std::string& title) {
  std::string out;
  for (const char32_t c : DecodeUtf8(title)) {
    char32_t byte = '?';
    // In these two ranges the code page's byte equals the Unicode code point. The rest can only
    // sit at 0x80 to 0x9F, which the loop searches: U+20AC, the euro sign, is found at 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      byte = c;
    } else {
      for (int b = 0x80; b < 0xA0; ++b)
        if (Cp1252ToUnicode(static_cast<std::uint8_t>(b)) == c) byte = static_cast<char32_t>(b);
    }
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace

WebDesktop::WebDesktop(TPoint size, int scale, TextRenderer& text)
    : size_(size),
      scale_(scale),
      text_(text),
      rgba_(static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y), ToRgba(kEmptyCanvas)) {}

WindowId WebDesktop::Add(const WindowOptions& options) {
  const WindowId id = nextId_++;
  Window& w = windows_[id];
  w.options = options;
  w.clientSize = {options.ClientWidth, options.ClientHeight};
  if (!options.Dialog) {
    w.outer = {0, 0, options.ClientWidth, options.ClientHeight};
    w.client = {0, 0};
  } else {
    // At scale 1 a dialog with a 200 by 100 client area is 206 by 124 outside. Centred on a 640 by
    // 480 canvas, its outer corner is (217, 178) and its client corner (220, 199).
    const int border = kBorder * scale_;
    const int width = options.ClientWidth + 2 * border;
    const int height = options.ClientHeight + 2 * border + kTitleBar * scale_;
    const int left = options.Centered ? (size_.X - width) / 2 : options.Left;
    const int top = options.Centered ? (size_.Y - height) / 2 : options.Top;
    w.outer = {left, top, left + width, top + height};
    w.client = {left + border, top + border + kTitleBar * scale_};
    DrawFrame(w);
  }
  stack_.push_back(id);
  return id;
}

// Needs w.outer to be set already: the frame takes its size from it, and Compose looks frame
// pixels up relative to its corner.
void WebDesktop::DrawFrame(Window& w) {
  const int width = static_cast<int>(w.outer.Right - w.outer.Left);
  const int height = static_cast<int>(w.outer.Bottom - w.outer.Top);
  w.frame = Framebuffer(width, height, clBtnFace);
  // The dark line is one layout pixel thick, so scale_ device pixels along each edge; the band
  // inside it keeps the face colour.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (x < scale_ || y < scale_ || x >= width - scale_ || y >= height - scale_)
        w.frame.Set(x, y, kFrameLine);
  const int border = kBorder * scale_;
  const TRect bar{border, border, width - border, border + kTitleBar * scale_};
  for (auto y = bar.Top; y < bar.Bottom; ++y)
    for (auto x = bar.Left; x < bar.Right; ++x)
      w.frame.Set(static_cast<int>(x), static_cast<int>(y), kTitleBarColor);
  TFont font;
  font.Height *= scale_;
  font.Color = kCaptionColor;
  const std::string caption = TitleInCp1252(w.options.Title);
  const TPoint extent = text_.Extent(font, caption);
  text_.Draw(w.frame, bar, bar.Left + kCaptionIndent * scale_,
             bar.Top + (bar.Bottom - bar.Top - extent.Y) / 2, caption, font);
}

TRect WebDesktop::Remove(WindowId id) {
  const auto it = windows_.find(id);
  if (it == windows_.end()) return {};
  // Copied before the erase, which destroys the window that holds it.
  const TRect covered = it->second.outer;
  windows_.erase(it);
  std::erase(stack_, id);
  return covered;
}

// Sets size, pitch and pixels together, because Compose indexes the pixels by clientSize and
// pitch. The old contents are wiped and the buffer may move, so a pointer from an earlier call
// must not be used again. An unknown id throws std::out_of_range.
PixelMemory WebDesktop::ClientMemory(WindowId id, TPoint size) {
  Window& w = windows_.at(id);
  w.clientSize = size;
  w.pitch = static_cast<std::size_t>(std::max(0, size.X));
  w.pixels.assign(w.pitch * static_cast<std::size_t>(std::max(0, size.Y)), w.options.Dialog ? clBtnFace : 0);
  return {w.pixels.data(), w.pitch};
}

TRect WebDesktop::TakePixels(WindowId id, const Framebuffer& pixels, const TRect& rect) {
  Window& w = windows_.at(id);
  const TRect r = rect.Intersect(pixels.DeviceBounds());
  // When the framebuffer's first row is the window's own memory, the pixels are already in place
  // and only the rectangle has to be translated.
  if (!r.IsEmpty() && (w.pixels.empty() || pixels.Row(0) != w.pixels.data())) {
    // Memory of another size is made anew, which clears it; only the rectangle is then copied, so
    // the remainder stays at the fill colour until it is taken too.
    if (w.pixels.empty() || w.clientSize.X != pixels.DeviceWidth() || w.clientSize.Y != pixels.DeviceHeight())
      ClientMemory(id, {pixels.DeviceWidth(), pixels.DeviceHeight()});
    for (auto y = r.Top; y < r.Bottom; ++y) {
      const TColor* from = pixels.Row(static_cast<int>(y));
      std::copy(from + r.Left, from + r.Right,
                w.pixels.data() + static_cast<std::size_t>(y) * w.pitch + r.Left);
    }
  }
  return {r.Left + w.client.X, r.Top + w.client.Y, r.Right + w.client.X, r.Bottom + w.client.Y};
}

std::optional<WindowId> WebDesktop::WindowAt(TPoint canvas) const {
  // The topmost window whose frame or client area holds the point.
  const auto top = std::find_if(stack_.rbegin(), stack_.rend(), [&](WindowId id) {
    return windows_.at(id).outer.Contains(canvas.X, canvas.Y);
  });
  // The search stops at the first window hit from the top, so a point on a dialog's frame yields
  // nothing instead of the window beneath it.
  if (top == stack_.rend()) return std::nullopt;
  const Window& w = windows_.at(*top);
  const TRect client{w.client.X, w.client.Y, w.client.X + w.clientSize.X, w.client.Y + w.clientSize.Y};
  if (client.Contains(canvas.X, canvas.Y)) return *top;
  return std::nullopt;  // on its frame
}

// The result is not clipped: left of or above the client area it is negative, as happens when a
// captured mouse leaves the window.
TPoint WebDesktop::ToClient(WindowId id, TPoint canvas) const {
  const Window& w = windows_.at(id);
  return {canvas.X - w.client.X, canvas.Y - w.client.Y};
}

void WebDesktop::Compose(const TRect& canvas) {
  const TRect area = canvas.Intersect({0, 0, size_.X, size_.Y});
  if (area.IsEmpty()) return;
  const auto width = static_cast<std::size_t>(size_.X);
  // Starts from the empty colour, so that places no window covers any longer do not keep old
  // pixels.
  for (auto y = area.Top; y < area.Bottom; ++y)
    std::fill_n(rgba_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width + area.Left),
                area.Right - area.Left, ToRgba(kEmptyCanvas));
  for (const WindowId id : stack_) {
    const Window& w = windows_.at(id);
    const TRect client{w.client.X, w.client.Y, w.client.X + w.clientSize.X, w.client.Y + w.clientSize.Y};
    const TRect part = area.Intersect(w.outer);
    for (auto y = part.Top; y < part.Bottom; ++y) {
      std::uint32_t* out = rgba_.data() + static_cast<std::size_t>(y) * width;
      for (auto x = part.Left; x < part.Right; ++x) {
        if (client.Contains(x, y)) {
          // A client area without memory yet leaves whatever the windows below have put here.
          if (w.pixels.empty()) continue;
          out[x] = ToRgba(w.pixels[static_cast<std::size_t>(y - w.client.Y) * w.pitch +
                                   static_cast<std::size_t>(x - w.client.X)]);
        } else if (w.frame.DeviceWidth() > 0) {
          out[x] = ToRgba(w.frame.At(static_cast<int>(x - w.outer.Left), static_cast<int>(y - w.outer.Top)));
        }
      }
    }
  }
}
