#pragma once
#ifndef KUNO_BACKEND_HEADLESS
#error \
    "toolkit/headless is a window-system backend: only targets linking toolkit_headless may include its headers"
#endif
// A scripted window system for tests: a virtual clock, windows kept in memory
// and a script of raw input. Virtual time only moves while the toolkit waits:
// it jumps to the next timer deadline or to the next scripted item, whichever
// comes first, so no test ever sleeps.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/loop/WindowSystem.h"

// Thrown out of the toolkit's loop when it waits and the script has nothing
// left. Not a std::exception, so no error report catches it.
struct ScriptEnded {};
// Thrown out of the toolkit's loop when a window was presented with pixels
// drawn past the end of its rows; likewise no error report catches it.
struct DrawnPastRowEnd {
  WindowId Window;
  int Row;
};

class HeadlessWindowSystem : public WindowSystem {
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

  // Script: each item waits for the time given by Wait() before it.
  HeadlessWindowSystem& Wait(Millis ms);
  // Key-downs and key-ups go to the window holding the focus.
  HeadlessWindowSystem& KeyDown(Word key, TShiftState shift = {});
  HeadlessWindowSystem& KeyUp(Word key, TShiftState shift = {});
  // Mouse events go to the first window created (the main window) unless given.
  // `clicks` is the count of presses in a row, as a window system that counts
  // them reports it; 0 leaves the counting to the toolkit.
  HeadlessWindowSystem& Press(int x, int y, MouseButton button = MouseButton::Left, int clicks = 1,
                              WindowId window = 1);
  HeadlessWindowSystem& Release(int x, int y, MouseButton button = MouseButton::Left, WindowId window = 1);
  HeadlessWindowSystem& Click(int x, int y) { return Press(x, y).Release(x, y); }
  HeadlessWindowSystem& MoveMouse(int x, int y, WindowId window = 1);
  HeadlessWindowSystem& Wheel(int notches, WindowId window = 1);
  // The window's inside took a new size (the player resized or maximised it).
  HeadlessWindowSystem& Resize(int width, int height, WindowId window = 1);
  // The window went to a screen where it is shown at `scale` device pixels per layout pixel.
  HeadlessWindowSystem& Rescale(int scale, WindowId window = 1);
  HeadlessWindowSystem& CloseBox(std::optional<WindowId> window = std::nullopt);
  HeadlessWindowSystem& Activate(std::optional<WindowId> window = std::nullopt);
  // Another program destroyed the window.
  HeadlessWindowSystem& DestroyedByOthers(WindowId window);
  HeadlessWindowSystem& Signal();
  // Runs `check` when the script reaches it and the loop is idle: everything
  // before it has been handled, painted and presented.
  HeadlessWindowSystem& Then(std::function<void()> check);
  [[nodiscard]] bool ScriptDone() const { return script_.empty(); }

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
  [[nodiscard]] Millis Now() const override { return now_; }
  std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) override;

 private:
  struct Item {
    Millis delay{0};
    std::optional<RawEvent> event{};  // nothing: only time passes
    std::function<void()> check{};
    bool toFocused = false;
  };
  HeadlessWindowSystem& Push(Item item);

  std::deque<Item> script_;
  Millis pendingDelay_{0};
  Millis now_{0};
  Millis base_{0};                // when the last item was taken
  std::optional<Millis> heldAt_;  // a deadline reached at this time is served before input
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
