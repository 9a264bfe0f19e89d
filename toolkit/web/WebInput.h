#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// The canvas's input, queued by the page (WebPage.js), turned into the
// toolkit's events: keys go to the focused window, the mouse to the window
// holding the capture, else to the one under the pointer.
#include <deque>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/web/WebDesktop.h"

class WebInput {
 public:
  // Finds the windows under the pointer on `desktop`, which outlives this.
  explicit WebInput(const WebDesktop& desktop) : desktop_(desktop) {}

  // Gives the window the keys; an Activate event for it comes next.
  void Focus(WindowId id);
  // Keeps the mouse's input for the window (`on`) or lets it go.
  void Capture(WindowId id, bool on);
  // The window is gone: it has neither the keys nor the mouse any more.
  void Forget(WindowId id);

  // The next event raised here or queued by the page that means something to
  // the toolkit; nothing when there is none.
  std::optional<RawEvent> Next();

 private:
  std::optional<RawEvent> NextQueued();

  const WebDesktop& desktop_;
  std::deque<RawEvent> pending_;  // raised here (focus changes)
  std::optional<WindowId> focused_;
  std::optional<WindowId> captured_;
};
