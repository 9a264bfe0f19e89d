#pragma once
#ifndef KUNO_BACKEND_HEADLESS
#error \
    "toolkit/headless is a window-system backend: only targets linking toolkit_headless may include its headers"
#endif
// The scripted window system's wait, on a virtual clock that only moves
// while the toolkit waits: it jumps to the next timer deadline or to the
// next scripted item, whichever comes first, so no test ever sleeps.
#include <deque>
#include <optional>

#include "toolkit/headless/HeadlessInput.h"
#include "toolkit/loop/WindowSystem.h"

// Thrown out of the toolkit's loop when it waits and the script has nothing
// left. Not a std::exception, so no error report catches it.
struct ScriptEnded {};

class HeadlessWait {
 public:
  explicit HeadlessWait(HeadlessInput& script) : script_(script) {}

  [[nodiscard]] Millis Now() const { return now_; }
  // The next raw event: those the window system raised itself first, then
  // the script's, a key going to the `focused` window. Nothing once
  // `deadline` is reached; a deadline already passed only looks.
  std::optional<RawEvent> Next(std::optional<Millis> deadline, std::deque<RawEvent>& raised,
                               std::optional<WindowId> focused);

 private:
  HeadlessInput& script_;
  Millis now_{0};
  Millis base_{0};                // when the last item was taken
  std::optional<Millis> heldAt_;  // a deadline reached at this time is served before input
};
