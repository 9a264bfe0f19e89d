#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// Each window's scale: drawn at the scale of the outputs it is on, followed
// as it moves between them or an output changes; where the compositor
// offers fractional scales, at the whole factor above the scale it prefers
// for the window, shown through a viewport at the window's size. A new
// factor goes to the loop as a Rescale event; the surface is told when
// pixels of that factor are attached.
#include "toolkit/graphics/Framebuffer.h"
#include "toolkit/loop/WindowSystem.h"
#include "toolkit/wayland/WaylandConnection.h"
#include "toolkit/wayland/WaylandEventQueue.h"
#include "toolkit/wayland/WaylandOutputs.h"
#include "toolkit/wayland/WaylandWindows.h"

class WaylandWindowScale {
 public:
  WaylandWindowScale(const WaylandConnection& connection, WaylandWindows& windows,
                     const WaylandOutputs& outputs, WaylandEventQueue& events);

  // Follows the window's scale from now on, starting at its owner's or the desktop's.
  void Watch(WaylandWindow& window, const WaylandWindow* owner);
  void Forget(WaylandWindow& window);
  // An output changed its scale, or went.
  void OutputChanged(const wl_output* output);
  void OutputGone(const wl_output* output);
  // Tells the surface the scale of `pixels`, before they are attached.
  void ShowAtScale(WaylandWindow& window, const Framebuffer& pixels);
  // The loop took `event`: a Rescale's factor is the one it draws at now.
  void Taken(const RawEvent& event);

 private:
  struct Listeners;
  // The window is drawn at `factor` from now on: the loop hears of it.
  void SetFactor(WaylandWindow& window, int factor);
  // The largest scale of the outputs the window is on, where it is on any.
  void FollowOutputs(WaylandWindow& window);

  const WaylandConnection& connection_;
  WaylandWindows& windows_;
  const WaylandOutputs& outputs_;
  WaylandEventQueue& events_;
};
