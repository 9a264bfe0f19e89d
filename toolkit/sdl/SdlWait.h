#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Waiting for the next event, until a deadline or without one: watching the
// X display connection and the signal pipe, or leaving the wait to SDL before
// there is a window. (Drivers with no connection are refused at start.)
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/sdl/SdlInput.h"
#include "toolkit/sdl/SdlWindowTable.h"
#include "toolkit/x11/X11Connection.h"

class SdlWait {
 public:
  SdlWait(const SdlWindowTable& windows, SdlInput& input, SignalPipe& signals)
      : windows_(windows), input_(input), signals_(signals) {}

  // SDL's clock, which deadlines are given in.
  static Millis Now();
  // The next event, a quit request on an end signal, or nothing once
  // `deadline` has passed.
  std::optional<RawEvent> Next(std::optional<Millis> deadline);

 private:
  // Watching the display connection and the signal pipe.
  std::optional<RawEvent> OnX11(const X11Connection& display, std::optional<Millis> deadline);
  // With no window yet: SDL reads and waits itself, and a signal is seen once
  // an event or the deadline ends SDL's wait (or, at the latest, when the
  // signal's grace is over).
  std::optional<RawEvent> InSdl(std::optional<Millis> deadline);
  // Milliseconds until `deadline` for a wait: -1 without one, 0 once it has passed.
  [[nodiscard]] static int TimeoutUntil(std::optional<Millis> deadline);
  // Sends the requests Xlib may still hold; true when it had to flush.
  bool SendRequests(const X11Connection& display);
  // What a look at the display connection and the signal pipe found.
  struct Readiness {
    bool input = false;
    bool signal = false;
  };
  // Waits up to `timeoutMillis` (0: not at all, -1: no limit) for input on
  // the `display` connection or a signal and says which arrived; nothing when
  // the time ran out first.
  std::optional<Readiness> Look(int display, int timeoutMillis);

  const SdlWindowTable& windows_;
  SdlInput& input_;
  // The process's pipe (main makes it before anything else).
  SignalPipe& signals_;
  // The last request on the X connection when Xlib's buffer was last flushed.
  unsigned long sentUpTo_ = 0;
};
