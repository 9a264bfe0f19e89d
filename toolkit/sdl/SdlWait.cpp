// The SDL window system's waits: for the next event, until a deadline or
// without one, watching the X display connection and the signal pipe, or
// leaving the wait to SDL before there is a window. (Drivers with no
// connection are refused at start.)
#include <poll.h>

#include <algorithm>
#include <array>
#include <climits>
#include <variant>

#include "toolkit/sdl/SdlWindowSystem.h"
#include "toolkit/sdl/X11Connection.h"

int SdlWindowSystem::Collect(void* self, SDL_Event* event) {
  auto& system = *static_cast<SdlWindowSystem*>(self);
  // X's own events, looked at now: their message lasts only for this call.
  if (event->type == SDL_SYSWMEVENT) {
    system.CollectDestroyed(*event->syswm.msg);
    return 0;
  }
  if (!system.collecting_) return 1;
  system.events_.push_back(*event);
  return 0;  // SDL's own queue stays empty
}

std::optional<RawEvent> SdlWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  if (windows_.empty()) return WaitInSdl(deadline);
  SDL_Window* any = windows_.begin()->second.Sdl;
  if (const std::optional<X11Connection> display = X11Connection::Of(any))
    return WaitOnX11(*display, deadline);
  return WaitInSdl(deadline);
}

std::optional<RawEvent> SdlWindowSystem::WaitOnX11(const X11Connection& display,
                                                   std::optional<Millis> deadline) {
  Readiness ready;
  for (;;) {
    if (ready.signal && signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    if (auto event = NextCollected()) return event;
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

std::optional<RawEvent> SdlWindowSystem::WaitInSdl(std::optional<Millis> deadline) {
  for (;;) {
    if (signals_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    SDL_PumpEvents();
    if (auto event = NextCollected()) return event;
    const int timeout = TimeoutUntil(deadline);
    if (timeout == 0) return std::nullopt;
    SDL_Event e;
    collecting_ = false;
    const int got = SDL_WaitEventTimeout(&e, timeout);
    collecting_ = true;
    if (got != 0) events_.push_back(e);
  }
}

std::optional<RawEvent> SdlWindowSystem::NextCollected() {
  while (!events_.empty()) {
    const auto e = events_.front();
    events_.pop_front();
    const auto* gone = std::get_if<WindowGone>(&e);
    if (auto event = gone != nullptr ? DestroyedEvent(gone->Window) : Translate(std::get<SDL_Event>(e)))
      return event;
  }
  return std::nullopt;
}

int SdlWindowSystem::TimeoutUntil(std::optional<Millis> deadline) const {
  if (!deadline) return -1;
  const Millis left = *deadline - Now();
  return static_cast<int>(std::clamp<Millis::rep>(left.count(), 0, INT_MAX));
}

bool SdlWindowSystem::SendRequests(const X11Connection& display) {
  // Nothing is held when no request was made since the last flush, or when
  // the server has already answered the last one (SDL waits for that after
  // presenting).
  const unsigned long last = display.LastRequest();
  if (last == sentUpTo_ || display.LastRequestAnswered()) return false;
  display.Flush();
  sentUpTo_ = last;
  return true;
}

std::optional<SdlWindowSystem::Readiness> SdlWindowSystem::Look(int display, int timeoutMillis) {
  std::array<pollfd, 2> files{pollfd{.fd = display, .events = POLLIN, .revents = 0},
                              pollfd{.fd = signals_.ReadEnd(), .events = POLLIN, .revents = 0}};
  // Woken by input, a signal or the deadline; an interruption just ends the wait.
  const int got = poll(files.data(), files.size(), timeoutMillis);
  if (got == 0) return std::nullopt;
  if (got < 0) return Readiness{};
  return Readiness{.input = files[0].revents != 0, .signal = files[1].revents != 0};
}
