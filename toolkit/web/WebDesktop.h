#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// The toolkit's top-level windows on the page's one canvas: where each one
// is, how they stack (the last made on top), the frame and caption of a
// dialog, and the canvas's pixels composed from them. All in device pixels.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/graphics/TextRenderer.h"
#include "toolkit/loop/WindowSystem.h"

class WebDesktop {
 public:
  // A canvas of `size` device pixels, `scale` of them to a layout pixel;
  // captions are drawn with `text`.
  WebDesktop(TPoint size, int scale, TextRenderer& text);

  [[nodiscard]] TPoint Size() const { return size_; }
  // The main window fills the canvas from its top-left corner; a dialog gets
  // a frame with its caption, centred or where the options put it.
  WindowId Add(const WindowOptions& options);
  // Removes the window; returns the canvas rectangle it covered.
  TRect Remove(WindowId id);
  [[nodiscard]] bool Has(WindowId id) const { return windows_.contains(id); }
  [[nodiscard]] const WindowOptions& Options(WindowId id) const { return windows_.at(id).options; }
  // The canvas rectangle the window covers, its frame included.
  [[nodiscard]] TRect Outer(WindowId id) const { return windows_.at(id).outer; }

  // The memory the window's client area is drawn in, `size` device pixels.
  PixelMemory ClientMemory(WindowId id, TPoint size);
  // Takes the rectangle of the client area's pixels from `pixels` where they
  // were drawn elsewhere than in ClientMemory; returns it on the canvas.
  TRect TakePixels(WindowId id, const Framebuffer& pixels, const TRect& rect);

  // The window whose client area is topmost at the canvas point.
  [[nodiscard]] std::optional<WindowId> WindowAt(TPoint canvas) const;
  // A canvas point in the window's client coordinates.
  [[nodiscard]] TPoint ToClient(WindowId id, TPoint canvas) const;

  // Composes the rectangle of the canvas from the windows, bottom to top.
  void Compose(const TRect& canvas);
  // The canvas as RGBA bytes, row by row, as the page's image data takes them.
  [[nodiscard]] const std::vector<std::uint32_t>& Rgba() const { return rgba_; }

 private:
  struct Window {
    WindowOptions options;
    TRect outer;      // on the canvas
    TPoint client{};  // the client area's top-left corner on the canvas
    TPoint clientSize{};
    Framebuffer frame{};  // a dialog's frame and caption, the size of `outer`
    std::vector<TColor> pixels{};
    std::size_t pitch = 0;
  };
  void DrawFrame(Window& w);

  TPoint size_;
  int scale_;
  TextRenderer& text_;
  std::map<WindowId, Window> windows_;
  std::vector<WindowId> stack_;  // bottom first
  WindowId nextId_ = 1;
  std::vector<std::uint32_t> rgba_;
};
