#include "toolkit/sdl/SdlWait.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <climits>

#include "toolkit/sdl/SdlX11Handle.h"

Millis SdlWait::Now() { return Millis{SDL_GetTicks64()}; }

std::optional<RawEvent> SdlWait::Next(std::optional<Millis> deadline) {
  const auto& all = windows_.All();
  if (all.empty()) return InSdl(deadline);
  SDL_Window* any = all.begin()->second.Sdl;
  if (const std::optional<X11Handle> x = SdlX11Handle::Of(any)) return OnX11(X11Connection::Of(*x), deadline);
  return InSdl(deadline);
}

std::optional<RawEvent> SdlWait::OnX11(const X11Connection& display, std::optional<Millis> deadline) {
  Readiness ready;
  for (;;) {
    if (ready.signal && signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    if (auto event = input_.Next()) return event;
    // SDL is asked to read only when there is something to read.
    if (ready.input || display.HasQueuedEvents()) {
      ready.input = false;
      SDL_PumpEvents();
      continue;
    }
    const int timeout = TimeoutUntil(deadline);
    // Sending what Xlib holds reads what has arrived, perhaps events.
    if (timeout != 0 && SendRequests(display)) continue;
    if (const std::optional<Readiness> woken = Look(display.Fd(), timeout)) ready = *woken;
    else if (TimeoutUntil(deadline) == 0) return std::nullopt;
  }
}

std::optional<RawEvent> SdlWait::InSdl(std::optional<Millis> deadline) {
  for (;;) {
    if (signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    SDL_PumpEvents();
    if (auto event = input_.Next()) return event;
    const int timeout = TimeoutUntil(deadline);
    if (timeout == 0) return std::nullopt;
    SDL_Event e;
    input_.SetCollecting(false);
    const int got = SDL_WaitEventTimeout(&e, timeout);
    input_.SetCollecting(true);
    if (got != 0) input_.Queue(e);
  }
}

int SdlWait::TimeoutUntil(std::optional<Millis> deadline) {
  if (!deadline) return -1;
  const Millis left = *deadline - Now();
  return static_cast<int>(std::clamp<Millis::rep>(left.count(), 0, INT_MAX));
}

bool SdlWait::SendRequests(const X11Connection& display) {
  // Nothing is held when no request was made since the last flush, or when
  // the server has already answered the last one (SDL waits for that after
  // presenting).
  const unsigned long last = display.LastRequest();
  if (last == sentUpTo_ || display.LastRequestAnswered()) return false;
  display.Flush();
  sentUpTo_ = last;
  return true;
}

std::optional<SdlWait::Readiness> SdlWait::Look(int display, int timeoutMillis) {
  std::array<pollfd, 2> files{pollfd{.fd = display, .events = POLLIN, .revents = 0},
                              pollfd{.fd = signals_.ReadEnd(), .events = POLLIN, .revents = 0}};
  // Woken by input, a signal or the deadline; an interruption just ends the wait.
  const int got = poll(files.data(), files.size(), timeoutMillis);
  if (got == 0) return std::nullopt;
  if (got < 0) return Readiness{};
  return Readiness{.input = files[0].revents != 0, .signal = files[1].revents != 0};
}
