#pragma once
// Drawing into a framebuffer in layout pixels, always cut to the canvas's clip
// rectangle. On a magnified framebuffer shapes and pictures grow by whole
// device pixels and text is drawn at the larger size, so it stays crisp.
#include <string>

#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/base/Types.h"

class TBitmap;
class TextRenderer;
struct TFont;

class TCanvas {
 public:
  TCanvas(Framebuffer& target, TRect clip, TextRenderer& text)
      : target_(target),
        clip_(clip.Intersect(target.Bounds())),
        deviceClip_(target.ToDevice(clip_)),
        text_(text) {}

  [[nodiscard]] const TRect& ClipRect() const { return clip_; }

  void FillRect(const TRect& r, TColor color);
  // A one-pixel frame with `topLeft` on the top and left edges and
  // `bottomRight` on the others.
  void Frame3D(const TRect& r, TColor topLeft, TColor bottomRight);
  // Draws the bitmap at its own size with its top-left corner at (x, y);
  // with `transparent` the pixels of its key colour are left out.
  void Draw(std::int64_t x, std::int64_t y, const TBitmap& bitmap, bool transparent);
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text, const TFont& font);

 private:
  // Draw on an unmagnified framebuffer, into device rectangle `a`.
  void DrawUnmagnified(std::int64_t x, std::int64_t y, const TBitmap& bitmap, bool transparent,
                       const TRect& a);

  Framebuffer& target_;
  TRect clip_;
  TRect deviceClip_;
  TextRenderer& text_;
};
