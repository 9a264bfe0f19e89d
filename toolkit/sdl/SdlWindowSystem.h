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
#include <optional>

#include "../WindowSystem.h"
#include "SignalPipe.h"
#include "X11Connection.h"

class SdlWindowSystem : public WindowSystem {
 public:
  // Throws std::runtime_error when there is no display to open.
  SdlWindowSystem();
  ~SdlWindowSystem() override;

  std::unique_ptr<TextRenderer> CreateTextRenderer() override;
  WindowId CreateWindow(const WindowOptions& options) override;
  void DestroyWindow(WindowId id) override;
  void ShowWindow(WindowId id, ShowMode mode) override;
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
  [[nodiscard]] SDL_Window* Find(WindowId id) const;
  [[nodiscard]] std::optional<WindowId> FromSdl(std::uint32_t sdlWindowId) const;
  // The window surface `pixels` were drawn into, if they were.
  [[nodiscard]] SDL_Surface* DrawnInto(WindowId id, const Framebuffer& pixels) const;
  // SDL's event filter: takes every event into events_.
  static int Collect(void* self, SDL_Event* event);
  // The X display connection, once a window exists on X11.
  [[nodiscard]] std::optional<X11Connection> Connection() const;
  // WaitEvent with no X connection to watch: SDL reads and waits itself.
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
  // Waits up to `timeoutMillis` (0: not at all, -1: no limit) for input or a
  // signal and says which arrived; nothing when the time ran out first.
  std::optional<Readiness> Look(const X11Connection& display, int timeoutMillis);
  std::optional<RawEvent> Translate(const SDL_Event& e);
  std::optional<RawEvent> TranslateKey(const SDL_KeyboardEvent& e) const;
  std::optional<RawEvent> TranslateButton(const SDL_MouseButtonEvent& e) const;
  std::optional<RawEvent> TranslateMotion(const SDL_MouseMotionEvent& e) const;
  std::optional<RawEvent> TranslateWheel(const SDL_MouseWheelEvent& e) const;
  std::optional<RawEvent> TranslateWindowEvent(const SDL_WindowEvent& e) const;

  SignalPipe signals_;
  std::deque<SDL_Event> events_;
  bool collecting_ = true;
  // The last request on the X connection when Xlib's buffer was last flushed.
  unsigned long sentUpTo_ = 0;
  std::map<WindowId, SDL_Window*> windows_;
  std::map<std::uint32_t, WindowId> bySdlId_;
  // The surfaces handed out as window memory. Only WindowPixels asks SDL for
  // a window's surface again (which may free the old one) while it is here.
  std::map<WindowId, SDL_Surface*> handedOut_;
  WindowId nextId_ = 1;
  // The desktop's logical density, read once at start.
  int pixelsPerInch_ = 96;
};
