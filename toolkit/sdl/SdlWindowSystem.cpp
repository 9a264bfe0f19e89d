#include "toolkit/sdl/SdlWindowSystem.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/sdl/SdlBackend.h"
#include "toolkit/sdl/KeyMap.h"
#include "toolkit/sdl/VideoDriver.h"
#include "toolkit/sdl/WaylandConnection.h"
#include "toolkit/sdl/WaylandScale.h"
#include "toolkit/sdl/X11Connection.h"
#include "toolkit/sdl/X11KeyRelease.h"
#include "toolkit/sdl/X11Window.h"
#include "toolkit/sdl/XDensity.h"
#include "toolkit/sdl/XErrors.h"
#include "toolkit/sdl/XWindowIcon.h"

namespace {

EWindowSystemError SdlError(const std::string& what) {
  return EWindowSystemError{what + ": " + SDL_GetError()};
}

TShiftState ShiftFromSdl(std::uint16_t mod) {
  std::uint8_t bits = 0;
  if ((mod & KMOD_SHIFT) != 0) bits |= TShiftState::ssShift;
  if ((mod & KMOD_CTRL) != 0) bits |= TShiftState::ssCtrl;
  if ((mod & KMOD_ALT) != 0) bits |= TShiftState::ssAlt;
  return bits;
}

std::optional<MouseButton> ButtonFromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

SdlWindowSystem::SdlWindowSystem() {
  // Real displays only: without one SDL would quietly fall back to its
  // offscreen driver and run with no window to see.
  const VideoDriverChoice driver = ChooseVideoDriver(std::getenv);
  if (driver.Driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.Driver->c_str());
  // A plain window surface: otherwise SDL puts an OpenGL renderer behind it,
  // which costs start-up time and memory for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the last window is the toolkit's decision, not a quit request.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Video only: the joystick subsystem would wake every wait periodically.
  IgnoreErrorsAboutVanishedWindows();
  // The game takes key codes, never composed text: an empty Compose table
  // spares Xlib reading the locale's own at start-up. (SDL's Wayland driver
  // reads it through xkbcommon, which takes no empty table.)
  if (driver.Driver.value_or(driver.Value) != "wayland") setenv("XCOMPOSEFILE", "/dev/null", 1);
  // Signals that end the program wake the wait through a pipe, not SDL's flag.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw EWindowSystemError(driver.Failure(SDL_GetError()));
  // Every event comes to this object's queue as SDL reads it, however many
  // arrive at once: SDL's own queue drops events beyond its size.
  SDL_SetEventFilter(Collect, this);
  // Only key-downs matter; no handler takes characters.
  SDL_StopTextInput();
  const char* current = SDL_GetCurrentVideoDriver();
  if (current != nullptr && std::strcmp(current, "x11") == 0) pixelsPerInch_ = XDesktopPixelsPerInch();
  if (current != nullptr && std::strcmp(current, "wayland") == 0) {
    // Windows are sized in the compositor's logical units and drawn at its scale.
    scale_ = WaylandDesktopScale();
    pixelsPerInch_ = static_cast<int>(std::lround(kLayoutPixelsPerInch * scale_));
  }
}

SdlWindowSystem::~SdlWindowSystem() {
  for (auto& [id, window] : windows_) {
    window.Canvas.reset();
    SDL_DestroyWindow(window.Sdl);
  }
  SDL_Quit();
}

SDL_Window* SdlWindowSystem::Find(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.Sdl;
}

WindowCanvas* SdlWindowSystem::CanvasOf(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.Canvas.get();
}

int SdlWindowSystem::ToLogical(int device) const { return static_cast<int>(std::lround(device / scale_)); }

int SdlWindowSystem::ToDevice(int logical) const { return static_cast<int>(std::lround(logical * scale_)); }

std::optional<WindowId> SdlWindowSystem::FromSdl(std::uint32_t sdlWindowId) const {
  const auto it = bySdlId_.find(sdlWindowId);
  if (it == bySdlId_.end()) return std::nullopt;
  return it->second;
}

std::unique_ptr<TextRenderer> SdlWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

WindowId SdlWindowSystem::CreateWindow(const WindowOptions& options) {
  constexpr int kCentered = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int x = options.Centered ? kCentered : ToLogical(options.Left);
  const int y = options.Centered ? kCentered : ToLogical(options.Top);
  // High density: a compositor that scales gives the window buffers in its
  // device pixels. X11 takes the size in pixels as it is.
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window =
      SDL_CreateWindow(options.Title.c_str(), x, y, std::max(1, ToLogical(options.ClientWidth)),
                       std::max(1, ToLogical(options.ClientHeight)), flags);
  if (window == nullptr) throw SdlError("Cannot create a window");
  // A window nothing can be drawn into is an error, never an invisible program.
  std::unique_ptr<WindowCanvas> canvas;
  try {
    canvas = CreateWindowCanvas(window);
  } catch (...) {
    SDL_DestroyWindow(window);
    throw;
  }
  SetX11Title(window, options.Title);
  SkipKeyReleaseScan(window);
  // Only a hint to the window manager; the toolkit blocks the owner's input itself.
  SDL_Window* owner = options.ModalFor ? Find(*options.ModalFor) : nullptr;
  if (owner != nullptr) SDL_SetWindowModalFor(window, owner);
  if (!options.Dialog) SetX11Role(window, X11Role::Main);
  else SetX11Role(window, owner != nullptr ? X11Role::ModalDialog : X11Role::Dialog);
  const WindowId id = nextId_++;
  windows_[id] = Window{window, std::move(canvas)};
  bySdlId_[SDL_GetWindowID(window)] = id;
  return id;
}

void SdlWindowSystem::DestroyWindow(WindowId id) {
  SDL_Window* window = Find(id);
  if (window == nullptr) return;
  bySdlId_.erase(SDL_GetWindowID(window));
  // The canvas's renderer goes before its window.
  windows_.erase(id);
  SDL_DestroyWindow(window);
}

void SdlWindowSystem::ShowWindow(WindowId id, ShowMode mode) {
  SDL_Window* window = Find(id);
  if (window == nullptr) return;
  switch (mode) {
    case ShowMode::Normal:
      SDL_ShowWindow(window);
      if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        SDL_RestoreWindow(window);
      break;
    case ShowMode::Maximized:
      // Set before mapping, so the window appears at its full size.
      SDL_MaximizeWindow(window);
      SDL_ShowWindow(window);
      break;
    case ShowMode::Minimized:
      SDL_ShowWindow(window);
      SDL_MinimizeWindow(window);
      break;
  }
}

void SdlWindowSystem::SetIcon(WindowId id, const TIcon& icon) {
  SDL_Window* window = Find(id);
  if (window == nullptr || icon.Empty()) return;
  // SDL copies the pixels; it only reads from the wrapped ones.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Pixels().data()), icon.Width(),
                                         icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  SetXWindowIconSizes(window, icon);
}

void SdlWindowSystem::FocusWindow(WindowId id) {
  SDL_Window* window = Find(id);
  if (window == nullptr) return;
  // A minimised box would leave the game blocked with nothing to answer. Most
  // window managers unmap a minimised window: showing maps it again, where SDL's
  // restore would first rewrite its _NET_WM_STATE and drop the modal state.
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) {
    SDL_ShowWindow(window);
    SDL_RestoreWindow(window);
  }
  // Without a window manager X leaves the focus nowhere once the focused window
  // is gone, so the focus is set explicitly, not just asked for by raising.
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

std::optional<PixelMemory> SdlWindowSystem::WindowPixels(WindowId id, TPoint size) {
  WindowCanvas* canvas = CanvasOf(id);
  return canvas != nullptr ? canvas->Pixels(size) : std::nullopt;
}

void SdlWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  if (WindowCanvas* canvas = CanvasOf(id)) canvas->Present(pixels, rects);
}

// SDL captures for the window under the mouse, which is where the press went.
void SdlWindowSystem::CaptureMouse(WindowId /*id*/, bool on) { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

void SdlWindowSystem::SetClipboardText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

TPoint SdlWindowSystem::ScreenSize() const {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {ToDevice(mode.w), ToDevice(mode.h)};
}

int SdlWindowSystem::PixelsPerInch() const { return pixelsPerInch_; }

Millis SdlWindowSystem::Now() const { return Millis{SDL_GetTicks64()}; }

int SdlWindowSystem::Collect(void* self, SDL_Event* event) {
  auto& system = *static_cast<SdlWindowSystem*>(self);
  if (!system.collecting_) return 1;
  system.events_.push_back(*event);
  return 0;  // SDL's own queue stays empty
}

std::optional<RawEvent> SdlWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  if (windows_.empty()) return WaitInSdl(deadline);
  SDL_Window* any = windows_.begin()->second.Sdl;
  if (const std::optional<X11Connection> display = X11Connection::Of(any))
    return WaitOnX11(*display, deadline);
  // SDL times a held key's repeats on Wayland itself: while one is down SDL waits.
  if (const std::optional<WaylandConnection> display = WaylandConnection::Of(any); display && !KeyHeld())
    return WaitOnWayland(*display, deadline);
  return WaitInSdl(deadline);
}

std::optional<RawEvent> SdlWindowSystem::WaitOnX11(const X11Connection& display,
                                                   std::optional<Millis> deadline) {
  Readiness ready;
  for (;;) {
    if (ready.signal && signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    if (auto event = NextCollected()) return event;
    // SDL is asked to read only when there is something to read.
    if (ready.input || display.HasQueuedEvents()) {
      ready.input = false;
      SDL_PumpEvents();
      continue;
    }
    const int timeout = TimeoutUntil(deadline);
    // Sending what Xlib holds reads what has arrived, perhaps events.
    if (timeout != 0 && SendRequests(display)) continue;
    if (const std::optional<Readiness> woken = Look(display.Fd(), timeout)) ready = *woken;
    else if (TimeoutUntil(deadline) == 0) return std::nullopt;
  }
}

std::optional<RawEvent> SdlWindowSystem::WaitOnWayland(const WaylandConnection& display,
                                                       std::optional<Millis> deadline) {
  Readiness ready;
  for (;;) {
    if (ready.signal && signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    if (auto event = NextCollected()) return event;
    // Events read already (while presenting, say) are SDL's to dispatch.
    if (ready.input || !display.BeginWait()) {
      ready.input = false;
      SDL_PumpEvents();
      continue;
    }
    display.Flush();
    const std::optional<Readiness> woken = Look(display.Fd(), TimeoutUntil(deadline));
    display.EndWait();
    if (woken) ready = *woken;
    else if (TimeoutUntil(deadline) == 0) return std::nullopt;
  }
}

bool SdlWindowSystem::KeyHeld() {
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  return std::any_of(keys, keys + count, [](Uint8 down) { return down != 0; });
}

std::optional<RawEvent> SdlWindowSystem::WaitInSdl(std::optional<Millis> deadline) {
  for (;;) {
    if (signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    SDL_PumpEvents();
    if (auto event = NextCollected()) return event;
    const int timeout = TimeoutUntil(deadline);
    if (timeout == 0) return std::nullopt;
    SDL_Event e;
    collecting_ = false;
    const int got = SDL_WaitEventTimeout(&e, timeout);
    collecting_ = true;
    if (got != 0) events_.push_back(e);
  }
}

std::optional<RawEvent> SdlWindowSystem::NextCollected() {
  while (!events_.empty()) {
    const SDL_Event e = events_.front();
    events_.pop_front();
    if (auto event = Translate(e)) return event;
  }
  return std::nullopt;
}

int SdlWindowSystem::TimeoutUntil(std::optional<Millis> deadline) const {
  if (!deadline) return -1;
  const Millis left = *deadline - Now();
  return static_cast<int>(std::clamp<Millis::rep>(left.count(), 0, INT_MAX));
}

bool SdlWindowSystem::SendRequests(const X11Connection& display) {
  // Nothing is held when no request was made since the last flush, or when
  // the server has already answered the last one (SDL waits for that after
  // presenting).
  const unsigned long last = display.LastRequest();
  if (last == sentUpTo_ || display.LastRequestAnswered()) return false;
  display.Flush();
  sentUpTo_ = last;
  return true;
}

std::optional<SdlWindowSystem::Readiness> SdlWindowSystem::Look(int display, int timeoutMillis) {
  std::array<pollfd, 2> files{pollfd{.fd = display, .events = POLLIN, .revents = 0},
                              pollfd{.fd = signals_.ReadEnd(), .events = POLLIN, .revents = 0}};
  // Woken by input, a signal or the deadline; an interruption just ends the wait.
  const int got = poll(files.data(), files.size(), timeoutMillis);
  if (got == 0) return std::nullopt;
  if (got < 0) return Readiness{};
  return Readiness{.input = files[0].revents != 0, .signal = files[1].revents != 0};
}

std::optional<RawEvent> SdlWindowSystem::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(e.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButton(e.button);
    case SDL_WINDOWEVENT: return TranslateWindowEvent(e.window);
    case SDL_QUIT: return RawEvent{.kind = RawEvent::Kind::Quit};
    case SDL_MOUSEMOTION: return TranslateMotion(e.motion);
    case SDL_MOUSEWHEEL: return TranslateWheel(e.wheel);
    default: return std::nullopt;  // text and the like
  }
}

// Every auto-repeat is a key-down of its own.
std::optional<RawEvent> SdlWindowSystem::TranslateKey(const SDL_KeyboardEvent& e) const {
  const auto window = FromSdl(e.windowID);
  auto key = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
  if (!window || !key) return std::nullopt;
  if ((e.keysym.mod & KMOD_NUM) == 0) key = KeypadWithoutNumLock(*key);
  return RawEvent{.kind = e.type == SDL_KEYDOWN ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp,
                  .Window = *window,
                  .Key = *key,
                  .Shift = ShiftFromSdl(e.keysym.mod)};
}

// SDL's own count of presses ignores which window was clicked: the toolkit
// counts them.
std::optional<RawEvent> SdlWindowSystem::TranslateButton(const SDL_MouseButtonEvent& e) const {
  const auto window = FromSdl(e.windowID);
  const auto button = ButtonFromSdl(e.button);
  if (!window || !button) return std::nullopt;
  return RawEvent{.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp,
                  .Window = *window,
                  .Button = *button,
                  .X = ToDevice(e.x),
                  .Y = ToDevice(e.y),
                  .Time = Millis{e.timestamp}};
}

// Moves matter only while the left button is held (dragging a scroll bar's
// thumb); others would only wake the loop.
std::optional<RawEvent> SdlWindowSystem::TranslateMotion(const SDL_MouseMotionEvent& e) const {
  const auto window = FromSdl(e.windowID);
  if (!window || (e.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
  return RawEvent{
      .kind = RawEvent::Kind::MouseMove, .Window = *window, .X = ToDevice(e.x), .Y = ToDevice(e.y)};
}

std::optional<RawEvent> SdlWindowSystem::TranslateWheel(const SDL_MouseWheelEvent& e) const {
  const auto window = FromSdl(e.windowID);
  const int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (!window || notches == 0) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::MouseWheel, .Window = *window, .Y = notches};
}

std::optional<RawEvent> SdlWindowSystem::TranslateWindowEvent(const SDL_WindowEvent& e) const {
  const auto window = FromSdl(e.windowID);
  if (!window) return std::nullopt;
  using Kind = RawEvent::Kind;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: return RawEvent{.kind = Kind::CloseRequest, .Window = *window};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The input method has just put its key filter in front again.
      SkipKeyReleaseScan(Find(*window));
      return RawEvent{.kind = Kind::Activate, .Window = *window};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return RawEvent{
          .kind = Kind::Resize, .Window = *window, .Width = ToDevice(e.data1), .Height = ToDevice(e.data2)};
    case SDL_WINDOWEVENT_EXPOSED: return RawEvent{.kind = Kind::Expose, .Window = *window};
    default: return std::nullopt;
  }
}

std::unique_ptr<WindowSystem> CreateSdlWindowSystem() { return std::make_unique<SdlWindowSystem>(); }
