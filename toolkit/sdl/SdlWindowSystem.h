#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// The window system on SDL2: one SDL window per toplevel, painted through its
// window surface, with SDL's events translated to raw events.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/sdl/VideoDriver.h"
#include "toolkit/sdl/WindowCanvas.h"
#include "toolkit/sdl/X11Connection.h"

class SdlWindowSystem : public WindowSystem {
 public:
  // Throws std::runtime_error when there is no display to open.
  SdlWindowSystem();
  ~SdlWindowSystem() override;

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
  // Windows (SdlWindowSystem.cpp). Find and CanvasOf find nothing for a
  // window another program destroyed.
  [[nodiscard]] SDL_Window* Find(WindowId id) const;
  [[nodiscard]] WindowCanvas* CanvasOf(WindowId id) const;
  // Counts the windows that X's event `message` says another program
  // destroyed as gone: nothing is done with them any more but destroying
  // SDL's window, and their events are dropped.
  void CollectDestroyed(const SDL_SysWMmsg& message);
  // The event telling the toolkit that window `id` is gone.
  [[nodiscard]] std::optional<RawEvent> DestroyedEvent(WindowId id) const;
  [[nodiscard]] std::optional<WindowId> FromSdl(std::uint32_t sdlWindowId) const;

  // Waiting (SdlWait.cpp).
  // SDL's event filter: takes every event into events_.
  static int Collect(void* self, SDL_Event* event);
  // WaitEvent watching the display connection and the signal pipe.
  std::optional<RawEvent> WaitOnX11(const X11Connection& display, std::optional<Millis> deadline);
  // WaitEvent with no window yet: SDL reads and waits itself, and a signal
  // is seen once an event or the deadline ends SDL's wait (or, at the
  // latest, when the signal's grace is over).
  std::optional<RawEvent> WaitInSdl(std::optional<Millis> deadline);
  // The next event SDL has handed over that means something to the toolkit.
  std::optional<RawEvent> NextCollected();
  // Milliseconds until `deadline` for a wait: -1 without one, 0 once it has passed.
  [[nodiscard]] int TimeoutUntil(std::optional<Millis> deadline) const;
  // Sends the requests Xlib may still hold; true when it had to flush.
  bool SendRequests(const X11Connection& display);
  // What a look at the display connection and the signal pipe found.
  struct Readiness {
    bool input = false;
    bool signal = false;
  };
  // Waits up to `timeoutMillis` (0: not at all, -1: no limit) for input on
  // the `display` connection or a signal and says which arrived; nothing when
  // the time ran out first.
  std::optional<Readiness> Look(int display, int timeoutMillis);

  // Translating SDL's events to raw events (SdlEventTranslation.cpp); nothing
  // for those the toolkit has no use for.
  std::optional<RawEvent> Translate(const SDL_Event& e);
  std::optional<RawEvent> TranslateKey(const SDL_KeyboardEvent& e) const;
  std::optional<RawEvent> TranslateButton(const SDL_MouseButtonEvent& e) const;
  std::optional<RawEvent> TranslateMotion(const SDL_MouseMotionEvent& e) const;
  std::optional<RawEvent> TranslateWheel(const SDL_MouseWheelEvent& e) const;
  std::optional<RawEvent> TranslateWindowEvent(const SDL_WindowEvent& e) const;

  // The process's pipe (main makes it before anything else).
  SignalPipe& signals_;
  // What SDL handed over: its events, and windows another program destroyed.
  struct WindowGone {
    WindowId Window;
  };
  std::deque<std::variant<SDL_Event, WindowGone>> events_;
  bool collecting_ = true;
  // The last request on the X connection when Xlib's buffer was last flushed.
  unsigned long sentUpTo_ = 0;
  struct Window {
    SDL_Window* Sdl;
    std::unique_ptr<WindowCanvas> Canvas;
    bool Gone = false;  // another program destroyed it
  };
  std::map<WindowId, Window> windows_;
  std::map<std::uint32_t, WindowId> bySdlId_;
  WindowId nextId_ = 1;
  // The desktop's logical density, read once at start.
  int pixelsPerInch_ = 96;
};
