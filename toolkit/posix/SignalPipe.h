#pragma once
// Turns the signals that ask a program to end (SIGINT, SIGTERM, SIGHUP) into
// a byte on a pipe, so that a wait on the display connection can wake on
// them too: a flag set by a handler is lost when the signal lands between
// checking the flag and starting to sleep.
//
// The loop ends the program normally once it takes the byte. Where it cannot
// (the program waits inside Xlib on a server that is stopped or never
// answers, or is blocked writing to a full stream), the process ends by the
// signal itself when the grace after the first signal is over, or at once
// when a second one comes. The grace runs on through the normal close, which
// talks to the same server.
#include <signal.h>

#include <array>

class SignalPipe {
 public:
  // How long the loop has to take a signal and close normally.
  static constexpr unsigned kGraceSeconds = 1;

  // Installs the handlers. Throws nothing, as main's first step makes one
  // before the C++ runtime may be ready for exceptions: where no pipe can be
  // made, no handler is installed and Check() reports why.
  SignalPipe() noexcept;
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;
  // Stops the grace, puts the actions from before back and closes the pipe.
  ~SignalPipe();

  // Throws std::system_error where the pipe could not be made.
  void Check() const;
  // The end to watch for reading.
  [[nodiscard]] int ReadEnd() const { return fds_[0]; }
  // True, once, when a signal arrived since the last call.
  bool Take();

 private:
  // The end signals, then SIGALRM, which ends the grace.
  static constexpr std::array<int, 4> kCaught{SIGINT, SIGTERM, SIGHUP, SIGALRM};
  int fds_[2] = {-1, -1};
  int error_ = 0;  // errno of the failed pipe2, else 0
  std::array<struct sigaction, kCaught.size()> before_{};
};

// The process's one pipe. The first call makes it; main makes it before
// anything else, so that no signal finds the default action in place. Where
// it could not be made, the window system that needs it reports why
// (SignalPipe::Check).
SignalPipe& EndSignals() noexcept;
