// The SDL window system's windows: opening SDL, creating, showing, focusing
// and painting windows, and what it says about the screen.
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
#include "toolkit/sdl/SdlClipboard.h"
#include "toolkit/sdl/SdlWindowCanvasChoice.h"
#include "toolkit/sdl/SdlX11Handle.h"
#include "toolkit/x11/X11Density.h"
#include "toolkit/x11/X11DisplayProbe.h"
#include "toolkit/x11/X11Errors.h"
#include "toolkit/x11/X11KeyRelease.h"
#include "toolkit/x11/X11Window.h"
#include "toolkit/x11/X11WindowGone.h"
#include "toolkit/x11/X11WindowIcon.h"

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
  input_.Start();
  // Only key-downs matter; no handler takes characters.
  SDL_StopTextInput();
  if (current != nullptr && std::strcmp(current, "x11") == 0) {
    pixelsPerInch_ = X11DesktopPixelsPerInch();
    SdlInput::ReceiveX11Events();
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
  for (auto& [id, window] : windows_.All()) {
    window.Canvas.reset();
    if (window.Gone) ReadyGoneWindowForDestroy(window.Sdl);
    SDL_DestroyWindow(window.Sdl);
  }
  SDL_Quit();
}

void SdlWindowSystem::ReadyGoneWindowForDestroy(SDL_Window* window) {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) return;
  if (const std::optional<X11Handle> x = SdlX11Handle::Of(window)) QueueX11UnmapNotice(*x);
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
  std::unique_ptr<SdlWindowCanvas> canvas;
  try {
    canvas = CreateSdlWindowCanvas(window);
  } catch (...) {
    SDL_DestroyWindow(window);
    throw;
  }
  // Asked of SDL once: the X11 parts below need the window's X handle.
  const std::optional<X11Handle> x11 = SdlX11Handle::Of(window);
  if (x11) {
    ForgiveErrorsAboutWindow(x11->window);
    SetX11Title(*x11, options.Title);
    SkipKeyReleaseScan(*x11);
  }
  // Only a hint to the window manager; the toolkit blocks the owner's input itself.
  SDL_Window* owner = options.ModalFor ? windows_.Find(*options.ModalFor) : nullptr;
  if (owner != nullptr) SDL_SetWindowModalFor(window, owner);
  const X11Role role = !options.Dialog    ? X11Role::Main
                       : owner != nullptr ? X11Role::ModalDialog
                                          : X11Role::Dialog;
  if (x11) SetX11Role(*x11, role);
  return windows_.Add(window, std::move(canvas));
}

void SdlWindowSystem::DestroyWindow(WindowId id) {
  std::optional<SdlWindowTable::Entry> entry = windows_.Remove(id);
  if (!entry) return;
  // The canvas's renderer goes before its window. SDL forgets a window
  // another program destroyed all the same; X's errors about it are dropped.
  entry->Canvas.reset();
  if (entry->Gone) ReadyGoneWindowForDestroy(entry->Sdl);
  SDL_DestroyWindow(entry->Sdl);
}

void SdlWindowSystem::ShowWindow(WindowId id) {
  SDL_Window* window = windows_.Find(id);
  if (window == nullptr) return;
  SDL_ShowWindow(window);
  if ((SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
    SDL_RestoreWindow(window);
}

void SdlWindowSystem::SetIcon(WindowId id, const TIcon& icon) {
  SDL_Window* window = windows_.Find(id);
  if (window == nullptr || icon.Empty()) return;
  if (const std::optional<X11Handle> x = SdlX11Handle::Of(window)) {
    SetX11IconSizes(*x, icon);
    return;
  }
  // SDL copies the pixels; it only reads from the wrapped ones.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.Pixels().data()), icon.Width(),
                                         icon.Height(), 32, icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

void SdlWindowSystem::FocusWindow(WindowId id) {
  SDL_Window* window = windows_.Find(id);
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
  SdlWindowCanvas* canvas = windows_.CanvasOf(id);
  return canvas != nullptr ? canvas->Pixels(size) : std::nullopt;
}

void SdlWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  if (SdlWindowCanvas* canvas = windows_.CanvasOf(id)) canvas->Present(pixels, rects);
}

// SDL captures for the window under the mouse, which is where the press went.
void SdlWindowSystem::CaptureMouse(WindowId /*id*/, bool on) { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

void SdlWindowSystem::SetClipboardText(const std::string& text) { SdlClipboard::SetText(text); }

TPoint SdlWindowSystem::ScreenSize() const {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

int SdlWindowSystem::PixelsPerInch() const { return pixelsPerInch_; }

Millis SdlWindowSystem::Now() const { return SdlWait::Now(); }

std::optional<RawEvent> SdlWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  return wait_.Next(deadline);
}
