#include "toolkit/posix/CapturedStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {
// The capture in force, for a library that aborts meanwhile (Xlib does when
// memory runs out in the middle of a reply): its last words are passed on
// to the real standard error before the process ends.
int captureRead = -1;
int captureSaved = -1;
struct sigaction previousAbort {};

extern "C" void PassOnBeforeAbort(int /*signal*/) {
  char buffer[512];
  for (ssize_t n; (n = read(captureRead, buffer, sizeof buffer)) > 0;) {
    if (write(captureSaved, buffer, static_cast<std::size_t>(n)) != n) break;
  }
  dup2(captureSaved, STDERR_FILENO);
  // Returning lets abort() end the process by its default action.
}
}  // namespace

CapturedStandardError::CapturedStandardError() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = errno;
    return;
  }
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || dup2(pipe_[1], STDERR_FILENO) < 0) {
    error_ = errno;
    Restore();
    return;
  }
  captureRead = pipe_[0];
  captureSaved = saved_;
  struct sigaction passOn {};
  passOn.sa_handler = PassOnBeforeAbort;
  sigemptyset(&passOn.sa_mask);
  passOnAbort_ = sigaction(SIGABRT, &passOn, &previousAbort) == 0;
}

std::string CapturedStandardError::Release() {
  std::string text;
  if (error_ == 0 && saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(pipe_[1]);
    pipe_[1] = -1;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  }
  Restore();
  return text;
}

void CapturedStandardError::Restore() {
  if (passOnAbort_) {
    sigaction(SIGABRT, &previousAbort, nullptr);
    passOnAbort_ = false;
    captureRead = captureSaved = -1;
  }
  if (saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  for (int& fd : pipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}
