#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The window system on SDL2: one SDL window per toplevel, painted through its
// window surface. SdlInput turns SDL's events into raw events, SdlWait sleeps
// until the next one.
#include <SDL.h>

#include <memory>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/sdl/SdlInput.h"
#include "toolkit/sdl/SdlVideoDriver.h"
#include "toolkit/sdl/SdlWait.h"
#include "toolkit/sdl/SdlWindowTable.h"

class SdlWindowSystem : public WindowSystem {
 public:
  // Throws std::runtime_error when there is no display to open.
  SdlWindowSystem();
  ~SdlWindowSystem() override;
  SdlWindowSystem(const SdlWindowSystem&) = delete;
  SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

  std::unique_ptr<TextRenderer> CreateTextRenderer() override;
  WindowId CreateWindow(const WindowOptions& options) override;
  void DestroyWindow(WindowId id) override;
  void ShowWindow(WindowId id) override;
  void SetIcon(WindowId id, const TIcon& icon) override;
  void FocusWindow(WindowId id) override;
  void Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) override;
  std::optional<PixelMemory> WindowPixels(WindowId id, TPoint size) override;
  void CaptureMouse(WindowId id, bool on) override;
  void SetClipboardText(const std::string& text) override;
  [[nodiscard]] TPoint ScreenSize() const override;
  [[nodiscard]] int PixelsPerInch() const override;
  [[nodiscard]] Millis Now() const override;
  std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) override;

 private:
  // Starts SDL's video on the driver chosen; throws EWindowSystemError with
  // the report where it cannot.
  static void StartSdl(const VideoDriverChoice& driver);
  // Readies a window another program destroyed for SDL_DestroyWindow. SDL
  // waits there for the X server to report the window unmapped where it still
  // counts it as shown, and the server never reports that of a window that is
  // gone.
  static void ReadyGoneWindowForDestroy(SDL_Window* window);

  // The process's pipe (main makes it before anything else).
  SignalPipe& signals_;
  SdlWindowTable windows_;
  SdlInput input_{windows_};
  SdlWait wait_{windows_, input_, signals_};
  // The desktop's logical density, read once at start.
  int pixelsPerInch_ = 96;
};
