#include "toolkit/posix/SignalPipe.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace {
int writeEnd = -1;
// The end signal the grace runs for; 0 before the first one.
volatile std::sig_atomic_t ending = 0;

// Ends the process by `signal` with its default action, so that the parent
// sees the conventional status (a shell shows 128 + the number) and, for
// SIGINT, knows the program was interrupted, which _exit(128 + signal) would
// not tell it. Only async-signal-safe calls: it runs in a handler.
[[noreturn]] void EndBy(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  // Inside its own handler the signal is blocked.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);  // not reached: the default action of an end signal ends the process
}

void OnEndSignal(int signal) {
  // A second request means the first was not enough.
  if (ending != 0) EndBy(signal);
  ending = signal;
  alarm(SignalPipe::kGraceSeconds);
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a wake-up; nothing more is needed.
  [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
  errno = saved;
}

void OnGraceOver(int /*signal*/) {
  if (const int signal = ending; signal != 0) EndBy(signal);
}
}  // namespace

SignalPipe::SignalPipe() noexcept {
  if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = errno;
    fds_[0] = fds_[1] = -1;
    return;
  }
  writeEnd = fds_[1];
  ending = 0;
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kCaught.size(); ++i) {
    action.sa_handler = kCaught[i] == SIGALRM ? OnGraceOver : OnEndSignal;
    sigaction(kCaught[i], nullptr, &before_[i]);
    // A signal the program was started to ignore (SIGHUP under nohup) stays ignored.
    if (before_[i].sa_handler != SIG_IGN) sigaction(kCaught[i], &action, nullptr);
  }
}

void SignalPipe::Check() const {
  if (error_ != 0) throw std::system_error(error_, std::generic_category(), "Cannot make a pipe for signals");
}

SignalPipe::~SignalPipe() {
  if (error_ != 0) return;
  alarm(0);
  for (std::size_t i = 0; i < kCaught.size(); ++i) sigaction(kCaught[i], &before_[i], nullptr);
  ending = 0;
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

SignalPipe& EndSignals() noexcept {
  static SignalPipe pipe;
  return pipe;
}
