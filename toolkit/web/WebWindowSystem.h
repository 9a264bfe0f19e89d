#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// The window system of a web page: the toolkit's windows composed onto the
// page's one canvas (WebDesktop) and presented there, the page's input
// (WebInput), waits that hand the thread back to the page (WebWait) and its
// clipboard (WebClipboard).
#include <memory>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/web/WebDesktop.h"
#include "toolkit/web/WebInput.h"

class WebWindowSystem : public WindowSystem {
 public:
  // Throws EWindowSystemError when the page has no canvas.
  WebWindowSystem();
  ~WebWindowSystem() override;

  std::unique_ptr<TextRenderer> CreateTextRenderer() override;
  WindowId CreateWindow(const WindowOptions& options) override;
  void DestroyWindow(WindowId id) override;
  void ShowWindow(WindowId id) override;
  void FocusWindow(WindowId id) override;
  void Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) override;
  std::optional<PixelMemory> WindowPixels(WindowId id, TPoint size) override;
  void CaptureMouse(WindowId id, bool on) override;
  void SetClipboardText(const std::string& text) override;
  [[nodiscard]] TPoint ScreenSize() const override { return desktop_.Size(); }
  [[nodiscard]] int PixelsPerInch() const override { return pixelsPerInch_; }
  [[nodiscard]] Millis Now() const override;
  std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) override;

 private:
  void Show(const TRect& canvas);

  int pixelsPerInch_;
  std::unique_ptr<TextRenderer> captionText_;
  WebDesktop desktop_;
  WebInput input_{desktop_};
  std::optional<WindowId> shownText_;  // the dialog whose text the page reads out
};
