// Text with SDL_ttf, from the font face compiled into the program.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "Cp1252.h"
#include "Exceptions.h"
#include "TtfText.h"

extern const std::uint8_t kSansFont[];
extern const std::size_t kSansFont_size;

namespace {

// Keeps one open face per size until the program ends. The cache owns the faces, so callers must
// not close them.
class FaceCache {
 public:
  FaceCache() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
      throw EWindowSystemError(std::string("Cannot start the font renderer: ") + TTF_GetError());
  }
  FaceCache(const FaceCache&) = delete;
  FaceCache& operator=(const FaceCache&) = delete;
  ~FaceCache() {
    // Faces have to be closed while the library is still running, hence before TTF_Quit.
    for (auto& [size, face] : faces_) TTF_CloseFont(face);
    TTF_Quit();
  }

  // Height 14 opens size 14 * 6 / 7 = 12, and 0 is raised to 1. Heights that give the same size
  // share a face.
  TTF_Font* Face(const TFont& font) {
    // Height -11 means 11 pixels from baseline up; a positive height counts
    // the internal leading too, which this face keeps at about one sixth.
    const int size = font.Height < 0 ? -font.Height : std::max(1, font.Height * 6 / 7);
    auto it = faces_.find(size);
    if (it != faces_.end()) return it->second;
    SDL_RWops* data = SDL_RWFromConstMem(kSansFont, static_cast<int>(kSansFont_size));
    // The 1 makes SDL_ttf close the stream, also when opening fails.
    TTF_Font* face = data != nullptr ? TTF_OpenFontRW(data, 1, size) : nullptr;
    if (face == nullptr)
      throw EWindowSystemError(std::string("Cannot load the built-in font: ") + TTF_GetError());
    faces_[size] = face;
    return face;
  }

 private:
  std::map<int, TTF_Font*> faces_;
};

TTF_Font* Face(const TFont& font) {
  // Built on first use; if starting the library throws, the next call tries again.
  static FaceCache cache;
  return cache.Face(font);
}

}  // namespace

TPoint TextExtent(const TFont& font, const std::string& text) {
  TTF_Font* face = Face(font);
  if (text.empty()) return {0, TTF_FontHeight(face)};
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(face, Cp1252ToUtf8(text).c_str(), &w, &h);
  return {w, h};
}

void RenderText(Framebuffer& target, const TRect& clip, std::int64_t x, std::int64_t y,
                const std::string& text, const TFont& font) {
  if (text.empty()) return;
  const SDL_Color color{static_cast<Uint8>(font.Color >> 16), static_cast<Uint8>(font.Color >> 8),
                        static_cast<Uint8>(font.Color), 255};
  const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> glyphs(
      TTF_RenderUTF8_Blended(Face(font), Cp1252ToUtf8(text).c_str(), color), SDL_FreeSurface);
  if (!glyphs) return;
  // Clipping to the buffer as well keeps the row writes in bounds. With x at 10 and the clip
  // starting at 14, reading begins at glyph column 4.
  const TRect a = TRect{x, y, x + glyphs->w, y + glyphs->h}.Intersect(clip).Intersect(target.DeviceBounds());
  // Blended output is ARGB8888: blend its coverage over what is there.
  for (auto py = a.Top; py < a.Bottom; ++py) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) +
                                                      (py - y) * glyphs->pitch);
    TColor* row = target.Row(static_cast<int>(py));
    for (auto px = a.Left; px < a.Right; ++px) {
      const Uint32 s = src[px - x];
      const Uint32 alpha = s >> 24;
      if (alpha == 0) continue;
      const TColor d = row[px];
      auto mix = [&](int shift) {
        const Uint32 sc = (s >> shift) & 0xFF;
        const Uint32 dc = (d >> shift) & 0xFF;
        // The weights add up to 255, so a channel cannot spill into the next; 127 rounds to
        // nearest. White at alpha 128 over black gives (32640 + 127) / 255 = 128.
        return ((sc * alpha + dc * (255 - alpha) + 127) / 255) << shift;
      };
      row[px] = mix(16) | mix(8) | mix(0);
    }
  }
}
