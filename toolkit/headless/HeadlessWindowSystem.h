#pragma once
#ifndef KUNO_BACKEND_HEADLESS
#error \
    "toolkit/headless is a window-system backend: only targets linking toolkit_headless may include its headers"
#endif
// A scripted window system for tests: windows kept in memory, input from a
// script (HeadlessInput) and waits on a virtual clock (HeadlessWait).
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/headless/HeadlessInput.h"
#include "toolkit/headless/HeadlessWait.h"
#include "toolkit/loop/WindowSystem.h"

// Thrown out of the toolkit's loop when a window was presented with pixels
// drawn past the end of its rows; like ScriptEnded, no error report catches it.
struct DrawnPastRowEnd {
  WindowId Window;
  int Row;
};

// A test scripts its input on the window system itself (KeyDown, Click, Then...).
class HeadlessWindowSystem : public WindowSystem, public HeadlessInput {
 public:
  struct Window {
    WindowOptions Options;
    bool Shown = false;
    Framebuffer Pixels{};  // as last presented
    TIcon Icon{};
    int Presents = 0;
    std::int64_t PresentedPixels = 0;  // the device pixels of every rectangle presented
  };

  // A desktop of the given logical density.
  explicit HeadlessWindowSystem(int pixelsPerInch = 96) : ppi_(pixelsPerInch) {}

  // From now on windows given an outer size are made that size and keep the
  // client area inside a frame of `frame` device pixels (across: both borders;
  // down: title bar and borders), as on Windows.
  void FrameWindows(TPoint frame) { frame_ = frame; }

  // What the toolkit did.
  [[nodiscard]] const std::map<WindowId, Window>& Windows() const { return windows_; }
  [[nodiscard]] const Window& WindowById(WindowId id) const { return windows_.at(id); }
  [[nodiscard]] std::optional<WindowId> Focused() const { return focused_; }
  [[nodiscard]] const std::string& Clipboard() const { return clipboard_; }
  [[nodiscard]] bool MouseCaptured() const { return captured_.has_value(); }

  std::unique_ptr<TextRenderer> CreateTextRenderer() override;
  WindowId CreateWindow(const WindowOptions& options) override;
  void DestroyWindow(WindowId id) override;
  void ShowWindow(WindowId id) override;
  void SetIcon(WindowId id, const TIcon& icon) override { windows_.at(id).Icon = icon; }
  void FocusWindow(WindowId id) override;
  void Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) override;
  // Rows of memory handed out are wider than the window, as many window
  // systems' are; Present checks that no drawing reached the spare columns.
  std::optional<PixelMemory> WindowPixels(WindowId id, TPoint size) override;
  void CaptureMouse(WindowId id, bool on) override;
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  [[nodiscard]] TPoint ScreenSize() const override { return {1280, 1024}; }
  [[nodiscard]] int PixelsPerInch() const override { return ppi_; }
  [[nodiscard]] std::optional<TPoint> ClientSize(WindowId id) const override;
  [[nodiscard]] Millis Now() const override { return wait_.Now(); }
  std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) override;

 private:
  HeadlessWait wait_{*this};
  std::deque<RawEvent> pending_;  // events the system itself raised (focus changes)
  std::map<WindowId, Window> windows_;
  std::map<WindowId, std::vector<TColor>> memory_;  // handed out by WindowPixels
  WindowId nextId_ = 1;
  std::optional<WindowId> focused_;
  std::optional<WindowId> captured_;
  std::string clipboard_;
  int ppi_;
  std::optional<TPoint> frame_;
};
