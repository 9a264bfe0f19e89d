#include "toolkit/freetype/FreeTypeText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/base/Cp1252.h"
#include "toolkit/base/Exceptions.h"

namespace {

// Normal hinting, anti-aliased coverage.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// The soft hyphen only marks where a word may break: it has no width and
// draws nothing.
constexpr std::uint8_t kSoftHyphen = 0xAD;

// Whole pixels of a 26.6 fixed-point value.
int Floor(FT_Pos v) { return static_cast<int>(v >> 6); }
int Ceil(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }

[[noreturn]] void Fail(const std::string& what, FT_Error error) {
  throw EWindowSystemError("Cannot load the built-in font: " + what + " (FreeType error " +
                           std::to_string(error) + ")");
}

// Height -11 means 11 pixels from the baseline up; a positive height counts
// the internal leading too, which this face keeps at about one sixth.
int PixelSize(const TFont& font) {
  const std::int64_t height = font.Height;
  const std::int64_t size = height < 0 ? -height : std::max<std::int64_t>(1, height * 6 / 7);
  return static_cast<int>(std::min<std::int64_t>(size, 0xFFFF));  // FreeType's largest size
}

// A rendered glyph: coverage 0..255, its box relative to the pen on the baseline.
struct Bitmap {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;
};

// What measuring needs of one byte's glyph, once the byte is first measured
// or drawn, and its bitmap once drawn.
struct Glyph {
  bool loaded = false;
  FT_Pos advance = 0;  // 26.6
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::optional<Bitmap> bitmap;
};

struct Size {
  FT_Size handle = nullptr;
  int ascent = 0;
  int lineHeight = 0;
  std::array<Glyph, 256> glyphs;
};

}  // namespace

struct FreeTypeText::Face {
  std::span<const std::uint8_t> bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::array<FT_UInt, 256> index{};  // glyph index of every byte
  std::map<int, std::unique_ptr<Size>> sizes;

  Face() = default;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);  // with its sizes
    if (library != nullptr) FT_Done_FreeType(library);
  }

  void Load() {
    if (const FT_Error e = FT_Init_FreeType(&library)) Fail("FreeType does not start", e);
    if (const FT_Error e =
            FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face))
      Fail("not a face FreeType reads", e);
    if (face->charmap == nullptr || !FT_IS_SCALABLE(face))
      Fail("no scalable Unicode face", FT_Err_Invalid_CharMap_Format);
    for (int b = 0; b < 256; ++b)
      index[b] = FT_Get_Char_Index(face, Cp1252ToUnicode(static_cast<std::uint8_t>(b)));
  }

  Size& At(const TFont& font) {
    const int pixels = PixelSize(font);
    auto& slot = sizes[pixels];
    if (slot) return *slot;
    auto size = std::make_unique<Size>();
    if (const FT_Error e = FT_New_Size(face, &size->handle)) Fail("no room for a size", e);
    FT_Activate_Size(size->handle);
    if (const FT_Error e = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixels) * 64, 0, 0)) {
      FT_Done_Size(size->handle);
      Fail("cannot scale it to " + std::to_string(pixels) + " pixels", e);
    }
    // The line is as high as the face's ascender to descender, each rounded up.
    const FT_Fixed yScale = face->size->metrics.y_scale;
    size->ascent = Ceil(FT_MulFix(face->ascender, yScale));
    size->lineHeight = Ceil(FT_MulFix(face->ascender - face->descender, yScale));
    slot = std::move(size);
    return *slot;
  }

  // Byte b's advance and box at this size, loaded when first asked for: a
  // hinted glyph costs its bytecode's run, and most texts use few bytes.
  const Glyph& Measured(Size& size, std::uint8_t b) {
    Glyph& g = size.glyphs[b];
    if (g.loaded) return g;
    g.loaded = true;
    FT_Activate_Size(size.handle);
    // Loading a glyph sets its bitmap's box without rendering it.
    if (b == kSoftHyphen || FT_Load_Glyph(face, index[b], kLoadFlags) != 0) return g;
    g.advance = face->glyph->advance.x;
    g.left = face->glyph->bitmap_left;
    g.top = face->glyph->bitmap_top;
    g.width = static_cast<int>(face->glyph->bitmap.width);
    g.rows = static_cast<int>(face->glyph->bitmap.rows);
    return g;
  }

  const Bitmap& Render(Size& size, std::uint8_t b) {
    Glyph& g = size.glyphs[b];
    if (g.bitmap) return *g.bitmap;
    Bitmap& bitmap = g.bitmap.emplace();
    FT_Activate_Size(size.handle);
    if (b == kSoftHyphen || FT_Load_Glyph(face, index[b], kLoadFlags) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
      return bitmap;  // drawn as nothing
    const FT_Bitmap& src = face->glyph->bitmap;
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.width = static_cast<int>(src.width);
    bitmap.rows = static_cast<int>(src.rows);
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.rows));
    for (int row = 0; row < bitmap.rows; ++row)
      std::copy_n(src.buffer + static_cast<std::ptrdiff_t>(row) * src.pitch, bitmap.width,
                  bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width);
    return bitmap;
  }

  // Lays the glyphs out along a pen advancing by their hinted advances, in
  // 26.6 fixed point; every bitmap starts at the pen's whole pixel. Unkerned,
  // as the game's texts always were: its layout depends on their widths.
  // Calls visit(byte, pen's pixel) for each and returns the text's box
  // relative to the line's top-left corner: the line from its start to the
  // pen's end, widened to every bitmap that reaches out of it.
  template <typename Visit>
  TRect Layout(Size& size, std::string_view text, Visit&& visit) {
    FT_Pos pen = 0;
    TRect box{0, 0, 0, size.lineHeight};
    for (const char ch : text) {
      const auto b = static_cast<std::uint8_t>(ch);
      const Glyph& g = Measured(size, b);
      if (g.width > 0 && g.rows > 0) {
        const TRect ink{Floor(pen) + g.left, size.ascent - g.top, Floor(pen) + g.left + g.width,
                        size.ascent - g.top + g.rows};
        box = {std::min(box.Left, ink.Left), std::min(box.Top, ink.Top), std::max(box.Right, ink.Right),
               std::max(box.Bottom, ink.Bottom)};
      }
      visit(b, Floor(pen));
      pen += g.advance;
    }
    box.Right = std::max<std::int64_t>(box.Right, Floor(pen));
    return box;
  }
};

FreeTypeText::FreeTypeText(std::span<const std::uint8_t> fontFile) : face_(std::make_unique<Face>()) {
  face_->bytes = fontFile;
  face_->Load();
}

FreeTypeText::~FreeTypeText() = default;

TPoint FreeTypeText::Extent(const TFont& font, std::string_view text) {
  const TRect box = face_->Layout(face_->At(font), text, [](std::uint8_t, int) {});
  return {static_cast<int>(box.Right - box.Left), static_cast<int>(box.Bottom - box.Top)};
}

void FreeTypeText::Draw(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y,
                        std::string_view text, const TFont& font) {
  if (text.empty()) return;
  Size& size = face_->At(font);
  const TRect line = face_->Layout(size, text, [](std::uint8_t, int) {});
  // The line's top-left corner, so that the text's box starts at (x, y).
  const std::int64_t left = x - line.Left;
  const std::int64_t top = y - line.Top;
  const TRect box =
      TRect{x, y, x + (line.Right - line.Left), y + (line.Bottom - line.Top)}.Intersect(clip).Intersect(
          target.DeviceBounds());
  if (box.IsEmpty()) return;
  // Where glyphs overlap their coverages are OR-ed, not added or maxed, so
  // texts keep the pixels they always had.
  const auto width = box.Right - box.Left;
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width * (box.Bottom - box.Top)), 0);
  face_->Layout(size, text, [&](std::uint8_t b, int pen) {
    const Bitmap& bitmap = face_->Render(size, b);
    const std::int64_t gx = left + pen + bitmap.left;
    const std::int64_t gy = top + size.ascent - bitmap.top;
    const TRect area = TRect{gx, gy, gx + bitmap.width, gy + bitmap.rows}.Intersect(box);
    for (auto py = area.Top; py < area.Bottom; ++py) {
      for (auto px = area.Left; px < area.Right; ++px)
        coverage[static_cast<std::size_t>((py - box.Top) * width + px - box.Left)] |=
            bitmap.coverage[static_cast<std::size_t>((py - gy) * bitmap.width + px - gx)];
    }
  });
  const TColor color = font.Color & 0xFFFFFF;
  for (auto py = box.Top; py < box.Bottom; ++py) {
    const std::uint8_t* alpha = coverage.data() + (py - box.Top) * width;
    TColor* row = target.Row(static_cast<int>(py));
    for (auto px = box.Left; px < box.Right; ++px) {
      const std::uint32_t a = alpha[px - box.Left];
      if (a == 0) continue;
      const TColor d = row[px];
      auto mix = [&](int shift) {
        const std::uint32_t sc = (color >> shift) & 0xFF;
        const std::uint32_t dc = (d >> shift) & 0xFF;
        return ((sc * a + dc * (255 - a) + 127) / 255) << shift;
      };
      row[px] = mix(16) | mix(8) | mix(0);
    }
  }
}
