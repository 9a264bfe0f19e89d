#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Turns the signals that ask a program to end (SIGINT, SIGTERM, SIGHUP) into
// a byte on a pipe, so that a wait on the display connection can wake on
// them too: a flag set by a handler is lost when the signal lands between
// checking the flag and starting to sleep.
#include <signal.h>

#include <array>

class SignalPipe {
 public:
  // Installs the handlers; throws std::system_error when no pipe can be made.
  SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;
  // Puts the actions from before back and closes the pipe.
  ~SignalPipe();

  // The end to watch for reading.
  [[nodiscard]] int ReadEnd() const { return fds_[0]; }
  // True, once, for every burst of signals that arrived.
  bool Take();

 private:
  static constexpr std::array<int, 3> kEndSignals{SIGINT, SIGTERM, SIGHUP};
  int fds_[2] = {-1, -1};
  std::array<struct sigaction, kEndSignals.size()> before_{};
};
