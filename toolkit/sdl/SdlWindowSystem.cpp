// The SDL window system's windows: opening SDL, creating, showing, focusing
// and painting windows, and what it says about the screen. Its waits are in
// SdlWait.cpp, the translation of SDL's events in SdlEventTranslation.cpp.
#include "toolkit/sdl/SdlWindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/Scaling.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/posix/CapturedStandardError.h"
#include "toolkit/sdl/DisplayProbe.h"
#include "toolkit/sdl/SdlBackend.h"
#include "toolkit/sdl/VideoDriver.h"
#include "toolkit/sdl/X11KeyRelease.h"
#include "toolkit/sdl/X11Window.h"
#include "toolkit/sdl/X11WindowGone.h"
#include "toolkit/sdl/XDensity.h"
#include "toolkit/sdl/XErrors.h"
#include "toolkit/sdl/XWindowIcon.h"
#include "toolkit/sdl/WindowCanvasChoice.h"

namespace {

EWindowSystemError SdlError(const std::string& what) {
  return EWindowSystemError{what + ": " + SDL_GetError()};
}

}  // namespace

SdlWindowSystem::SdlWindowSystem() : signals_(EndSignals()) {
  signals_.Check();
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
  // spares Xlib reading the locale's own at start-up.
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  // Signals that end the program wake the wait through a pipe, not SDL's flag.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  StartSdl(driver);
  // Only an X11 connection can be watched together with the signal pipe;
  // SDL_VIDEODRIVER may have named any other driver.
  const char* current = SDL_GetCurrentVideoDriver();
  if (const auto refusal = driver.Refusal(current != nullptr ? current : "")) {
    SDL_Quit();
    throw EWindowSystemError(*refusal);
  }
  // Every event comes to this object's queue as SDL reads it, however many
  // arrive at once: SDL's own queue drops events beyond its size.
  SDL_SetEventFilter(Collect, this);
  // Only key-downs matter; no handler takes characters.
  SDL_StopTextInput();
  if (current != nullptr && std::strcmp(current, "x11") == 0) {
    pixelsPerInch_ = XDesktopPixelsPerInch();
    // To hear of windows another program destroyed.
    ReceiveX11Events();
  }
}

void SdlWindowSystem::StartSdl(const VideoDriverChoice& driver) {
  if (driver.Driver != "x11") {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw EWindowSystemError(driver.Failure(SDL_GetError()));
    return;
  }
  // What Xlib prints while SDL opens the display (a server's refusal) is held
  // back: where the display cannot be opened, a second connection finds out
  // why (a refused client, no file descriptor left) and the report says it.
  CapturedStandardError captured;
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  const std::string printed = captured.Release();
  if (started) {
    std::fwrite(printed.data(), 1, printed.size(), stderr);
    return;
  }
  const std::string error = SDL_GetError();
  const ConnectionFault fault = ProbeX11Display(driver.Value);
  // A refusal's text is in the report; anything else printed stays.
  if (fault.What != ConnectionFault::Kind::Refused) std::fwrite(printed.data(), 1, printed.size(), stderr);
  throw EWindowSystemError(driver.Failure(error, fault));
}

SdlWindowSystem::~SdlWindowSystem() {
  for (auto& [id, window] : windows_) {
    window.Canvas.reset();
    if (window.Gone) ReadyGoneWindowForDestroy(window.Sdl);
    SDL_DestroyWindow(window.Sdl);
  }
  SDL_Quit();
}

SDL_Window* SdlWindowSystem::Find(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() || it->second.Gone ? nullptr : it->second.Sdl;
}

WindowCanvas* SdlWindowSystem::CanvasOf(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() || it->second.Gone ? nullptr : it->second.Canvas.get();
}

void SdlWindowSystem::CollectDestroyed(const SDL_SysWMmsg& message) {
  for (auto& [id, window] : windows_) {
    if (window.Gone || !IsX11DestroyOf(message, window.Sdl)) continue;
    // Gone at once: the events read with the notice (the focus going back to
    // the main window, say) must not lead to requests on it.
    window.Gone = true;
    bySdlId_.erase(SDL_GetWindowID(window.Sdl));
    events_.emplace_back(WindowGone{id});
  }
}

std::optional<RawEvent> SdlWindowSystem::DestroyedEvent(WindowId id) const {
  // Nothing once the toolkit has destroyed the window itself.
  if (!windows_.contains(id)) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::Destroyed, .Window = id};
}

std::optional<WindowId> SdlWindowSystem::FromSdl(std::uint32_t sdlWindowId) const {
  const auto it = bySdlId_.find(sdlWindowId);
  if (it == bySdlId_.end()) return std::nullopt;
  return it->second;
}

std::unique_ptr<TextRenderer> SdlWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

WindowId SdlWindowSystem::CreateWindow(const WindowOptions& options) {
  constexpr int kCentered = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int x = options.Centered ? kCentered : options.Left;
  const int y = options.Centered ? kCentered : options.Top;
  // X11 takes the size in pixels as it is, at any density.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), x, y, std::max(1, options.ClientWidth),
                                        std::max(1, options.ClientHeight), flags);
  if (window == nullptr) throw SdlError("Cannot create a window");
  // A window nothing can be drawn into is an error, never an invisible program.
  std::unique_ptr<WindowCanvas> canvas;
  try {
    canvas = CreateWindowCanvas(window);
  } catch (...) {
    SDL_DestroyWindow(window);
    throw;
  }
  ForgiveErrorsOnceGone(window);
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
  const auto it = windows_.find(id);
  if (it == windows_.end()) return;
  SDL_Window* window = it->second.Sdl;
  bySdlId_.erase(SDL_GetWindowID(window));
  // The canvas's renderer goes before its window. SDL forgets a window
  // another program destroyed all the same; X's errors about it are dropped.
  const bool gone = it->second.Gone;
  windows_.erase(it);
  if (gone) ReadyGoneWindowForDestroy(window);
  SDL_DestroyWindow(window);
}

void SdlWindowSystem::ShowWindow(WindowId id) {
  SDL_Window* window = Find(id);
  if (window == nullptr) return;
  SDL_ShowWindow(window);
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
    SDL_RestoreWindow(window);
}

void SdlWindowSystem::SetIcon(WindowId id, const TIcon& icon) {
  SDL_Window* window = Find(id);
  if (window == nullptr || icon.Empty() || SetXWindowIconSizes(window, icon)) return;
  // SDL copies the pixels; it only reads from the wrapped ones.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Pixels().data()), icon.Width(),
                                         icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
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
  return {mode.w, mode.h};
}

int SdlWindowSystem::PixelsPerInch() const { return pixelsPerInch_; }

Millis SdlWindowSystem::Now() const { return Millis{SDL_GetTicks64()}; }

std::unique_ptr<WindowSystem> CreateSdlWindowSystem() { return std::make_unique<SdlWindowSystem>(); }
