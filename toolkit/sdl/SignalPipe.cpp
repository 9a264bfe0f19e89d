#include "toolkit/sdl/SignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {
int writeEnd = -1;

void OnSignal(int /*signal*/) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing more is needed.
  [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
  errno = saved;
}
}  // namespace

SignalPipe::SignalPipe() {
  if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "Cannot make a pipe for signals");
  writeEnd = fds_[1];
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    sigaction(kEndSignals[i], nullptr, &before_[i]);
    // A signal the program was started to ignore (SIGHUP under nohup) stays ignored.
    if (before_[i].sa_handler != SIG_IGN) sigaction(kEndSignals[i], &action, nullptr);
  }
}

SignalPipe::~SignalPipe() {
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &before_[i], nullptr);
  writeEnd = -1;
  close(fds_[0]);
  close(fds_[1]);
}

bool SignalPipe::Take() {
  char bytes[64];
  bool any = false;
  while (read(fds_[0], bytes, sizeof bytes) > 0) any = true;
  return any;
}
