#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The wait for the next event, until a deadline or without one. It sleeps in
// poll on the compositor's connection, the signal pipe and the earlier of
// the deadline and a held key's next repeat; nothing else wakes it.
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/wayland/WaylandConnection.h"
#include "toolkit/wayland/WaylandEventQueue.h"
#include "toolkit/wayland/WaylandInput.h"

class WaylandWait {
 public:
  WaylandWait(WaylandConnection& connection, WaylandEventQueue& events, WaylandInput& input,
              SignalPipe& signals);

  // The next event, or nothing once `deadline` has passed; Quit when a
  // signal asks the program to end. Throws EWindowSystemError when the
  // connection is lost.
  std::optional<RawEvent> Next(std::optional<Millis> deadline);

 private:
  // The earlier of the caller's deadline and the next repeat.
  [[nodiscard]] std::optional<Millis> Wake(std::optional<Millis> deadline) const;
  // Milliseconds until `deadline` for poll: -1 without one, 0 once it has passed.
  [[nodiscard]] static int TimeoutUntil(std::optional<Millis> deadline);
  // Sends the requests made so far; false where some must wait for room.
  bool Flush();
  // Reads and handles what the compositor sent, waiting until `deadline` at
  // most; true when the signal pipe woke it.
  bool ReadEvents(std::optional<Millis> deadline);

  WaylandConnection& connection_;
  WaylandEventQueue& events_;
  WaylandInput& input_;
  SignalPipe& signals_;
};
