#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// Windows framed by libdecor, where the compositor draws no frames (GNOME's,
// weston): its context, and the configure, close and commit of each frame.
#include <functional>
#include <string>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/wayland/WaylandEventQueue.h"
#include "toolkit/wayland/WaylandWindows.h"

struct libdecor;
struct wl_display;

class WaylandFrames {
 public:
  using Handler = std::function<void(WaylandWindow& window)>;
  // `configured` hears when the compositor's configure of a window is answered.
  WaylandFrames(WaylandWindows& windows, WaylandEventQueue& events, Handler configured);
  ~WaylandFrames();
  WaylandFrames(const WaylandFrames&) = delete;
  WaylandFrames& operator=(const WaylandFrames&) = delete;

  // Starts libdecor on the connection (with a plugin it loads now); without
  // it the windows go unframed.
  void Start(wl_display* display);
  // True once libdecor draws the frames.
  [[nodiscard]] bool Drawn() const { return decor_ != nullptr; }
  // Makes the window's surface a framed toplevel; `owner` is the window a box belongs to.
  void Make(WaylandWindow& window, const WindowOptions& options, const WaylandWindow* owner,
            const std::string& appId);

 private:
  struct Listeners;

  WaylandWindows& windows_;
  WaylandEventQueue& events_;
  Handler configured_;
  libdecor* decor_ = nullptr;
};
