#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// Text drawn by Windows itself (GDI) in the font the TFont names. GDI draws
// white on black into a bitmap of the renderer's own; its brightness is the
// coverage blended in the font's colour over the framebuffer. Fonts (per name
// and height) and the bitmap are made once and kept, so a repaint makes no
// GDI object.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/graphics/TextRenderer.h"
#include "toolkit/win32/Win32Api.h"

class Win32GdiText final : public TextRenderer {
 public:
  // Throws EWindowSystemError when Windows gives no device context.
  Win32GdiText();
  Win32GdiText(const Win32GdiText&) = delete;
  Win32GdiText& operator=(const Win32GdiText&) = delete;
  ~Win32GdiText() override;

  // Throws EWindowSystemError naming the font when it cannot be made.
  TPoint Extent(const TFont& font, std::string_view text) override;
  void Draw(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y, std::string_view text,
            const TFont& font) override;

 private:
  struct Font {
    HFONT handle = nullptr;
    int lineHeight = 0;  // of the face as drawn, before magnifying
    // A bitmap face comes in a few sizes only: a height it lacks that is a
    // whole multiple of one it has is drawn at that size, magnified.
    int magnified = 1;
  };
  // Selects the font into the device context, making it on first use.
  const Font& Select(const TFont& font);
  // Makes the face `name` at `height`; with exactOnly, nothing when Windows
  // gives a bitmap face of another size than asked for.
  HFONT Make(const TFont& font, const std::wstring& name, int height, bool exactOnly, TEXTMETRICW& metrics);
  // The size of a text already in UTF-16.
  TPoint Measure(const TFont& font, const std::wstring& wide);
  // Makes the bitmap at least this large, selected into the device context.
  void Reserve(int width, int height);

  HDC dc_ = nullptr;
  HGDIOBJ initialFont_ = nullptr;
  HGDIOBJ initialBitmap_ = nullptr;
  std::map<std::pair<std::string, int>, Font> fonts_;
  HBITMAP bitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;  // top-down, 32 bits a pixel
  int bitmapWidth_ = 0;
  int bitmapHeight_ = 0;
};
