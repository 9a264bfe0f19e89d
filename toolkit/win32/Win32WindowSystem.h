#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// The window system on plain Win32: one window class for every top-level
// window, pixels shown with SetDIBitsToDevice; its messages are turned into
// raw events by Win32Input and waited for by Win32Wait.
#include <map>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/win32/Win32Api.h"
#include "toolkit/win32/Win32Icon.h"
#include "toolkit/win32/Win32Input.h"
#include "toolkit/win32/Win32Wait.h"

class Win32WindowSystem : public WindowSystem {
 public:
  // Registers the window class; throws EWindowSystemError when it cannot.
  Win32WindowSystem();
  ~Win32WindowSystem() override;

  std::unique_ptr<TextRenderer> CreateTextRenderer() override;
  WindowId CreateWindow(const WindowOptions& options) override;
  void DestroyWindow(WindowId id) override;
  void ShowWindow(WindowId id) override;
  void FocusWindow(WindowId id) override;
  void Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) override;
  // The title bar's small icon and the task switcher's large one.
  void SetIcon(WindowId id, const TIcon& icon) override;
  void CaptureMouse(WindowId id, bool on) override;
  void SetClipboardText(const std::string& text) override;
  [[nodiscard]] TPoint ScreenSize() const override;
  [[nodiscard]] int PixelsPerInch() const override;
  // What the outer size leaves inside Windows' frame.
  [[nodiscard]] std::optional<TPoint> ClientSize(WindowId id) const override;
  [[nodiscard]] Millis Now() const override;
  std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) override;

 private:
  [[nodiscard]] HWND Find(WindowId id) const;

  HINSTANCE instance_;
  Win32Wait wait_;
  Win32Input input_;
  ATOM windowClass_ = 0;
  std::map<WindowId, HWND> windows_;
  struct Icons {
    Win32Icon Small;
    Win32Icon Large;
  };
  std::map<WindowId, Icons> icons_;  // kept while their window shows them
  WindowId nextId_ = 1;
};
