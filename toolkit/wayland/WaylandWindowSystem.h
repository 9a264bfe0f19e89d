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
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/loop/WindowSystem.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/wayland/SurfaceBuffers.h"
#include "toolkit/wayland/WaylandClipboard.h"
#include "toolkit/wayland/WaylandKeyboard.h"

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wl_data_device_manager;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;
struct libdecor;
struct libdecor_frame;
struct wp_fractional_scale_manager_v1;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct wp_viewporter;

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
  // The compositor's events, handled by static functions of this (in
  // WaylandWindowSystem.cpp) that see its members.
  struct Listeners;
  // Those telling a window's scale (WaylandWindowScale.cpp).
  struct ScaleListeners;

  struct Output {
    wl_output* Proxy = nullptr;
    std::uint32_t Name = 0;
    int Scale = 1;
    TPoint Mode;  // pixels of its current mode
  };
  struct Window {
    WindowId Id = 0;
    wl_surface* Surface = nullptr;
    xdg_surface* XdgSurface = nullptr;
    xdg_toplevel* Toplevel = nullptr;
    zxdg_toplevel_decoration_v1* Decoration = nullptr;
    // Where the compositor draws no frames: libdecor's frame, which owns the
    // xdg surface and toplevel.
    libdecor_frame* Frame = nullptr;
    std::unique_ptr<SurfaceBuffers> Buffers;
    TPoint Size;  // the client area in the compositor's units
    // Device pixels per unit the window is drawn at: the scale of the
    // outputs it is on, or the whole one above the fractional scale the
    // compositor prefers for it.
    int Factor = 1;
    int LoopFactor = 1;               // the one the loop has taken last
    std::vector<wl_output*> Entered;  // the outputs it is shown on
    // Where the compositor offers fractional scales: the window's preferred
    // scale, and its pixels shown at its size in units whatever their number.
    wp_fractional_scale_v1* Fractional = nullptr;
    wp_viewport* Viewport = nullptr;
    int BufferScale = 1;  // as the surface was last told
    TPoint ShownSize;     // the viewport's size, as it was last told
    bool Resizable = false;
    bool Shown = false;
    bool Configured = false;  // the compositor's first configure was answered
    // The size the compositor last asked for, in its units; 0 where it leaves it to the window.
    TPoint Asked;
    // A buffer brought up to date before the first configure, shown once it comes.
    wl_buffer* Waiting = nullptr;
    TPoint WaitingSize;  // its device pixels
  };

  // Sends what was asked and waits until the compositor has answered all of
  // it; throws EWindowSystemError when the connection is lost.
  void Roundtrip();
  [[nodiscard]] Window* Find(WindowId id);
  [[nodiscard]] Window* FindSurface(const wl_surface* surface);
  [[nodiscard]] int Logical(int device) const { return (device + scale_ - 1) / scale_; }
  // The compositor's configure, answered (through libdecor for a framed
  // window): a new size for a resizable window, the first buffer shown.
  void Configured(Window& window);
  // Makes the window's toplevel, framed by libdecor where the compositor
  // draws no frames; `owner` is the window a box belongs to.
  void MakeToplevel(Window& window, const WindowOptions& options, const Window* owner);
  // Attaches `buffer` to the window's surface with `rects` as damage and commits.
  void Show(Window& window, wl_buffer* buffer, std::span<const TRect> rects);
  void Queue(const RawEvent& event) { events_.push_back(event); }

  // Scale (WaylandWindowScale.cpp).
  // Follows the window's scale from now on, starting at its owner's or the desktop's.
  void WatchScale(Window& window, const Window* owner);
  void ForgetScale(Window& window);
  // The window is drawn at `factor` from now on: the loop hears of it.
  void SetFactor(Window& window, int factor);
  // The largest scale of the outputs the window is on, where it is on any.
  void FollowOutputs(Window& window);
  // An output changed its scale, or went.
  void OutputChanged(const wl_output* output);
  void OutputGone(const wl_output* output);
  // Tells the surface the scale of `pixels`, before they are attached.
  void ShowAtScale(Window& window, const Framebuffer& pixels);
  // Device pixels per unit for input to the window `id`.
  [[nodiscard]] int FactorOf(WindowId id) const;
  // The failure that ends the program once the connection is gone.
  [[nodiscard]] EWindowSystemError ConnectionLost() const;

  // Waiting (WaylandWait.cpp).
  // A key's repeat, once due.
  std::optional<RawEvent> DueRepeat();
  // The earlier of the caller's deadline and the next repeat.
  [[nodiscard]] std::optional<Millis> Wake(std::optional<Millis> deadline) const;
  // Milliseconds until `deadline` for poll: -1 without one, 0 once it has passed.
  [[nodiscard]] int TimeoutUntil(std::optional<Millis> deadline) const;
  // Sends the requests made so far; false where some must wait for room.
  bool Flush();
  // Reads and handles what the compositor sent, waiting until `deadline` at
  // most; true when the signal pipe woke it.
  bool ReadEvents(std::optional<Millis> deadline);

  SignalPipe& signals_;
  std::string appId_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wmBase_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_data_device_manager* dataDevices_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScales_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  libdecor* decor_ = nullptr;
  std::vector<Output> outputs_;
  std::map<WindowId, std::unique_ptr<Window>> windows_;
  WindowId nextId_ = 1;
  std::deque<RawEvent> events_;
  WaylandKeyboard keys_;
  WaylandClipboard clipboard_;
  // Device pixels per unit of the compositor's at start (its largest output
  // scale): windows are made at it.
  int scale_ = 1;
  // Where input goes: the window with the keyboard focus, and the one under the pointer.
  WindowId keyboardWindow_ = 0;
  WindowId pointerWindow_ = 0;
  TPoint pointerAt_;  // device pixels
  bool leftHeld_ = false;
  double wheel_ = 0;  // the wheel's turn not yet a whole notch
  // The serial of the last key or button press, for the clipboard.
  std::uint32_t inputSerial_ = 0;
};
