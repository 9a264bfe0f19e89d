#pragma once
// The one seam between the toolkit and a window system: top-level windows,
// raw input, presenting pixels, text, the clock and waiting. The toolkit
// routes all input itself; a backend only translates. Calls a window system
// may do without have defaults that do nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/graphics/TIcon.h"
#include "toolkit/graphics/TextRenderer.h"
#include "toolkit/base/Events.h"
#include "toolkit/base/Types.h"

using WindowId = std::uint32_t;

struct RawEvent {
  enum class Kind : std::uint8_t {
    KeyDown,       // Key, Shift
    KeyUp,         // Key, Shift
    MouseDown,     // Button, X, Y (client), Time, Clicks
    MouseUp,       // Button, X, Y (client)
    MouseMove,     // X, Y (client): the pointer moved
    MouseWheel,    // Y: notches turned, positive away from the user
    CloseRequest,  // the window's close box (or the window manager's Alt+F4)
    Activate,      // the window received the keyboard focus
    Resize,        // new client size in Width, Height
    Expose,        // the window system lost the window's pixels: repaint all
    Rescale,       // Scale: the window is now shown at that many device
                   // pixels per layout pixel (it went to a screen of another
                   // density); its layout size stays
    Quit,          // the process was asked to end (a signal)
    Destroyed,     // another program destroyed the window: it is gone, the
                   // window system forgets it, and its id only still serves
                   // DestroyWindow
  };

  Kind kind = Kind::KeyDown;
  WindowId Window = 0;
  Word Key = 0;
  TShiftState Shift{};
  MouseButton Button = MouseButton::Left;
  int X = 0;
  int Y = 0;
  // Presses in a row, where the window system counts them itself; 0 leaves
  // the counting to the toolkit, by Time and place.
  int Clicks = 0;
  Millis Time{0};  // when a press happened, on the clock of Now()
  int Width = 0;
  int Height = 0;
  int Scale = 0;
};

struct WindowOptions {
  std::string Title;  // UTF-8
  // What a dialog says (UTF-8), for a window system that reads it out.
  std::string Text;
  int Left = 0;  // outer position; ignored when Centered
  int Top = 0;
  // The inside's size, framed by the toolkit's nominal frame.
  int ClientWidth = 0;
  int ClientHeight = 0;
  // The outer size, frame and title bar included; 0 when the client size is
  // all there is. A window system that lets the program size the frame makes
  // the window this size and reports the client area that is left (ClientSize).
  int OuterWidth = 0;
  int OuterHeight = 0;
  bool Centered = false;
  bool Resizable = false;
  std::optional<WindowId> ModalFor;  // the window this one blocks
  // A dialog to the window manager (a message box): framed as one, with no
  // minimise or maximise button, modal where it blocks a window.
  bool Dialog = false;
};

class WindowSystem {
 public:
  WindowSystem() = default;
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;
  virtual ~WindowSystem() = default;

  // The text rasteriser for this platform; the application owns it.
  virtual std::unique_ptr<TextRenderer> CreateTextRenderer() = 0;
  virtual WindowId CreateWindow(const WindowOptions& options) = 0;
  virtual void DestroyWindow(WindowId id) = 0;
  // Shows the window at its normal size.
  virtual void ShowWindow(WindowId id) = 0;
  // Gives the window the keyboard focus; an Activate event follows.
  virtual void FocusWindow(WindowId id) = 0;
  // Shows the given device rectangles of the window's pixels.
  virtual void Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) = 0;
  // Memory for `size` device pixels that the window is shown from, so that
  // Present copies nothing; nothing where the window system has none of that
  // size. It lasts until the window is destroyed or this is asked again.
  virtual std::optional<PixelMemory> WindowPixels(WindowId /*id*/, TPoint /*size*/) { return std::nullopt; }
  [[nodiscard]] virtual TPoint ScreenSize() const = 0;
  [[nodiscard]] virtual Millis Now() const = 0;
  // Returns the next raw event, or nothing once `deadline` has passed.
  // Without a deadline it waits for as long as it takes.
  virtual std::optional<RawEvent> WaitEvent(std::optional<Millis> deadline) = 0;

  // The picture in the window's title bar and task-bar entry.
  virtual void SetIcon(WindowId /*id*/, const TIcon& /*icon*/) {}
  // Keeps the mouse's input for the window while a button is held outside it.
  virtual void CaptureMouse(WindowId /*id*/, bool /*on*/) {}
  virtual void SetClipboardText(const std::string& /*text*/) {}
  // The desktop's logical density when the program starts: windows are made
  // at its factor, and a window that goes to a screen of another density
  // gets a Rescale event.
  [[nodiscard]] virtual int PixelsPerInch() const { return 96; }
  // The window's client area in device pixels, where the window system rather
  // than the options decided it; nothing where it is the options' client size.
  [[nodiscard]] virtual std::optional<TPoint> ClientSize(WindowId /*id*/) const { return std::nullopt; }
};
