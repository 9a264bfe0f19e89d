#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The window system on Wayland: one xdg-shell toplevel per window, drawn from
// shared-memory buffers, framed by the compositor where it offers that;
// keys through xkbcommon, the clipboard through the seat's data device. All
// of it on one connection, read only in WaitEvent, which sleeps in poll on
// the connection, the signal pipe and the next deadline.
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/wayland/WaylandClipboard.h"
#include "toolkit/wayland/WaylandConnection.h"
#include "toolkit/wayland/WaylandEventQueue.h"
#include "toolkit/wayland/WaylandFrames.h"
#include "toolkit/wayland/WaylandInput.h"
#include "toolkit/wayland/WaylandOutputs.h"
#include "toolkit/wayland/WaylandToplevels.h"
#include "toolkit/wayland/WaylandWait.h"
#include "toolkit/wayland/WaylandWindowScale.h"
#include "toolkit/wayland/WaylandWindows.h"

struct wl_buffer;

class WaylandWindowSystem : public WindowSystem {
 public:
  // Throws EWindowSystemError naming what failed.
  explicit WaylandWindowSystem(std::string appId);
  ~WaylandWindowSystem() override;
  WaylandWindowSystem(const WaylandWindowSystem&) = delete;
  WaylandWindowSystem& operator=(const WaylandWindowSystem&) = delete;

  std::unique_ptr<TextRenderer> CreateTextRenderer() override;
  WindowId CreateWindow(const WindowOptions& options) override;
  void DestroyWindow(WindowId id) override;
  void ShowWindow(WindowId id) override;
  void FocusWindow(WindowId id) override;
  void Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) override;
  void SetClipboardText(const std::string& text) override;
  [[nodiscard]] TPoint ScreenSize() const override;
  [[nodiscard]] int PixelsPerInch() const override;
  [[nodiscard]] Millis Now() const override;
  std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) override;

 private:
  [[nodiscard]] int Logical(int device) const {
    return (device + windows_.DesktopScale() - 1) / windows_.DesktopScale();
  }
  // The compositor's configure, answered (through libdecor for a framed
  // window): a new size for a resizable window, the first buffer shown.
  void Configured(WaylandWindow& window);
  // Attaches `buffer` to the window's surface with `rects` as damage and commits.
  void Show(WaylandWindow& window, wl_buffer* buffer, std::span<const TRect> rects);

  // Declared in the order they are made; destroyed in reverse, each after
  // what uses it: the clipboard, the frames, the seat's devices and the
  // outputs before the globals and the connection.
  SignalPipe& signals_;
  std::string appId_;
  WaylandConnection connection_;
  WaylandEventQueue events_;
  WaylandWindows windows_;
  WaylandOutputs outputs_;
  WaylandInput input_;
  WaylandWindowScale scale_;
  WaylandToplevels toplevels_;
  WaylandFrames frames_;
  WaylandClipboard clipboard_;
  WaylandWait wait_;
};
