/*
 * Points file descriptor 2 at a pipe, keeping a duplicate of the old one to put back when the text
 * is read or the object dies.
 */
#include "toolkit/sdl/CapturedStandardError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

CapturedStandardError::CapturedStandardError() {
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    error_ = errno;
    return;
  }
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ < 0 || dup2(pipe_[1], STDERR_FILENO) < 0) {
    // Saved first, as the calls in Restore may change errno.
    error_ = errno;
    Restore();
  }
}

std::string CapturedStandardError::Release() {
  std::string text;
  if (error_ == 0 && saved_ >= 0) {
    dup2(saved_, STDERR_FILENO);
    close(pipe_[1]);
    pipe_[1] = -1;
    char buffer[512];
    // The read end is non-blocking, so this ends even if another process still holds the write
    // end.
    for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  }
  Restore();
  return text;
}

void CapturedStandardError::Restore() {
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
