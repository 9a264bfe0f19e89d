#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// Windows as xdg-shell toplevels the compositor frames (or leaves
// unframed), and the compositor's configure and close events for them.
#include <functional>
#include <string>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/wayland/WaylandConnection.h"
#include "toolkit/wayland/WaylandEventQueue.h"
#include "toolkit/wayland/WaylandWindows.h"

class WaylandToplevels {
 public:
  using Handler = std::function<void(WaylandWindow& window)>;
  // `configured` hears when the compositor's configure of a window is answered.
  WaylandToplevels(const WaylandConnection& connection, WaylandWindows& windows, WaylandEventQueue& events,
                   Handler configured);

  // Makes the window's surface a toplevel; `owner` is the window a box belongs to.
  void Make(WaylandWindow& window, const WindowOptions& options, const WaylandWindow* owner,
            const std::string& appId);

 private:
  struct Listeners;

  const WaylandConnection& connection_;
  WaylandWindows& windows_;
  WaylandEventQueue& events_;
  Handler configured_;
};
