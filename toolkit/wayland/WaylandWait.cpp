// The Wayland window system's wait: for the next event, until a deadline or
// without one. It sleeps in poll on the compositor's connection, the signal
// pipe and the earlier of the deadline and a held key's next repeat; nothing
// else wakes it.
#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "toolkit/wayland/WaylandWindowSystem.h"

std::optional<RawEvent> WaylandWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  bool looked = false;
  for (;;) {
    if (!events_.empty()) {
      const RawEvent event = events_.front();
      events_.pop_front();
      if (event.kind == RawEvent::Kind::Rescale)
        if (Window* window = Find(event.Window)) window->LoopFactor = event.Scale;
      return event;
    }
    if (auto repeat = DueRepeat()) return repeat;
    // Events read already (during a roundtrip, say) are handled first.
    if (wl_display_dispatch_pending(display_) < 0) throw ConnectionLost();
    if (!events_.empty()) continue;
    // The connection is looked at once even when the deadline has passed.
    if (looked && deadline && *deadline <= Now()) return std::nullopt;
    if (ReadEvents(Wake(deadline))) return RawEvent{.kind = RawEvent::Kind::Quit};
    looked = true;
  }
}

std::optional<RawEvent> WaylandWindowSystem::DueRepeat() {
  if (keyboardWindow_ == 0) return std::nullopt;
  const auto key = keys_.DueRepeat(Now());
  if (!key) return std::nullopt;
  // Every repeat is a key-down of its own.
  return RawEvent{
      .kind = RawEvent::Kind::KeyDown, .Window = keyboardWindow_, .Key = key->Code, .Shift = key->Shift};
}

std::optional<Millis> WaylandWindowSystem::Wake(std::optional<Millis> deadline) const {
  const std::optional<Millis> repeat = keyboardWindow_ != 0 ? keys_.NextRepeat() : std::nullopt;
  if (!repeat) return deadline;
  if (!deadline) return repeat;
  return std::min(*deadline, *repeat);
}

int WaylandWindowSystem::TimeoutUntil(std::optional<Millis> deadline) const {
  if (!deadline) return -1;
  const Millis left = *deadline - Now();
  return static_cast<int>(std::clamp<Millis::rep>(left.count(), 0, INT_MAX));
}

bool WaylandWindowSystem::Flush() {
  while (wl_display_flush(display_) < 0) {
    if (errno == EAGAIN) return false;
    if (errno != EINTR) return true;  // the read that follows finds the connection gone
  }
  return true;
}

bool WaylandWindowSystem::ReadEvents(std::optional<Millis> deadline) {
  // Events queued already: the caller dispatches them first.
  if (wl_display_prepare_read(display_) != 0) return false;
  const bool sent = Flush();
  std::array<pollfd, 2> files{pollfd{.fd = wl_display_get_fd(display_),
                                     .events = static_cast<short>(POLLIN | (sent ? 0 : POLLOUT)),
                                     .revents = 0},
                              pollfd{.fd = signals_.ReadEnd(), .events = POLLIN, .revents = 0}};
  // Woken by input, a signal or the deadline; an interruption just ends the wait.
  if (poll(files.data(), files.size(), TimeoutUntil(deadline)) <= 0) {
    wl_display_cancel_read(display_);
    return false;
  }
  if ((files[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
    if (wl_display_read_events(display_) < 0) throw ConnectionLost();
  } else {
    wl_display_cancel_read(display_);
  }
  return files[1].revents != 0 && signals_.Take();
}
