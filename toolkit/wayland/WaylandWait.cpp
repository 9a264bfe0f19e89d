#include "toolkit/wayland/WaylandWait.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>

#include "toolkit/wayland/WaylandClock.h"

WaylandWait::WaylandWait(WaylandConnection& connection, WaylandEventQueue& events, WaylandInput& input,
                         SignalPipe& signals)
    : connection_(connection), events_(events), input_(input), signals_(signals) {}

std::optional<RawEvent> WaylandWait::Next(std::optional<Millis> deadline) {
  bool looked = false;
  for (;;) {
    if (!events_.Empty()) return events_.Pop();
    if (auto repeat = input_.DueRepeat(WaylandClock::Now())) return repeat;
    // Events read already (during a roundtrip, say) are handled first.
    if (wl_display_dispatch_pending(connection_.Display()) < 0) throw connection_.Lost();
    if (!events_.Empty()) continue;
    // The connection is looked at once even when the deadline has passed.
    if (looked && deadline && *deadline <= WaylandClock::Now()) return std::nullopt;
    if (ReadEvents(Wake(deadline))) return RawEvent{.kind = RawEvent::Kind::Quit};
    looked = true;
  }
}

std::optional<Millis> WaylandWait::Wake(std::optional<Millis> deadline) const {
  const std::optional<Millis> repeat = input_.NextRepeat();
  if (!repeat) return deadline;
  if (!deadline) return repeat;
  return std::min(*deadline, *repeat);
}

int WaylandWait::TimeoutUntil(std::optional<Millis> deadline) {
  if (!deadline) return -1;
  const Millis left = *deadline - WaylandClock::Now();
  return static_cast<int>(std::clamp<Millis::rep>(left.count(), 0, INT_MAX));
}

bool WaylandWait::Flush() {
  while (wl_display_flush(connection_.Display()) < 0) {
    if (errno == EAGAIN) return false;
    if (errno != EINTR) return true;  // the read that follows finds the connection gone
  }
  return true;
}

bool WaylandWait::ReadEvents(std::optional<Millis> deadline) {
  // Events queued already: the caller dispatches them first.
  if (wl_display_prepare_read(connection_.Display()) != 0) return false;
  const bool sent = Flush();
  std::array<pollfd, 2> files{pollfd{.fd = wl_display_get_fd(connection_.Display()),
                                     .events = static_cast<short>(POLLIN | (sent ? 0 : POLLOUT)),
                                     .revents = 0},
                              pollfd{.fd = signals_.ReadEnd(), .events = POLLIN, .revents = 0}};
  // Woken by input, a signal or the deadline; an interruption just ends the wait.
  if (poll(files.data(), files.size(), TimeoutUntil(deadline)) <= 0) {
    wl_display_cancel_read(connection_.Display());
    return false;
  }
  if ((files[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
    if (wl_display_read_events(connection_.Display()) < 0) throw connection_.Lost();
  } else {
    wl_display_cancel_read(connection_.Display());
  }
  return files[1].revents != 0 && signals_.Take();
}
