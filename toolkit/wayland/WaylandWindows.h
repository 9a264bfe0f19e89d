#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The game's windows on Wayland: what each is made of and how it stands
// with the compositor, found by its id or by any of its objects.
#include <map>
#include <memory>
#include <vector>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/wayland/WaylandBuffers.h"

struct libdecor_frame;
struct wl_buffer;
struct wl_output;
struct wl_surface;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_toplevel_decoration_v1;

struct WaylandWindow {
  WindowId Id = 0;
  wl_surface* Surface = nullptr;
  xdg_surface* XdgSurface = nullptr;
  xdg_toplevel* Toplevel = nullptr;
  zxdg_toplevel_decoration_v1* Decoration = nullptr;
  // Where the compositor draws no frames: libdecor's frame, which owns the
  // xdg surface and toplevel.
  libdecor_frame* Frame = nullptr;
  std::unique_ptr<WaylandBuffers> Buffers;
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

class WaylandWindows {
 public:
  // An id for a window about to be made.
  WindowId NewId() { return nextId_++; }
  void Add(std::unique_ptr<WaylandWindow> window);
  // Forgets the window; its objects must be destroyed already.
  void Erase(WindowId id);
  [[nodiscard]] bool Empty() const { return windows_.empty(); }
  [[nodiscard]] WindowId First() const { return windows_.begin()->first; }
  // The window made last, or null.
  [[nodiscard]] WaylandWindow* Newest();
  [[nodiscard]] WaylandWindow* Find(WindowId id);
  [[nodiscard]] WaylandWindow* FindSurface(const wl_surface* surface);
  // The first window `match` holds true for, or null.
  template <class Match>
  [[nodiscard]] WaylandWindow* FindIf(Match match) {
    for (auto& [id, window] : windows_)
      if (match(*window)) return window.get();
    return nullptr;
  }
  template <class Action>
  void ForEach(Action action) {
    for (auto& [id, window] : windows_) action(*window);
  }

  // Device pixels per unit of the compositor's at start (its largest output
  // scale): windows are made at it.
  void SetDesktopScale(int scale) { desktopScale_ = scale; }
  [[nodiscard]] int DesktopScale() const { return desktopScale_; }
  // Device pixels per unit for input to the window `id`.
  [[nodiscard]] int FactorOf(WindowId id) const;

 private:
  std::map<WindowId, std::unique_ptr<WaylandWindow>> windows_;
  WindowId nextId_ = 1;
  int desktopScale_ = 1;
};
