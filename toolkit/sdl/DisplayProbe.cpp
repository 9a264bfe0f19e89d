#include "toolkit/sdl/DisplayProbe.h"

#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstring>

namespace {

bool OutOfFileDescriptors(int error) { return error == EMFILE || error == ENFILE; }

// Standard error goes into a pipe while it lives, so that what a library
// writes there can be read back; `Active` is false where no pipe could be made.
class CapturedStandardError {
 public:
  CapturedStandardError() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
      error_ = errno;
      return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || dup2(pipe_[1], STDERR_FILENO) < 0) {
      error_ = errno;
      Restore();
    }
  }
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;
  ~CapturedStandardError() { Restore(); }

  // Puts standard error back and returns what was written meanwhile.
  std::string Release() {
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

 private:
  void Restore() {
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

  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  int error_ = 0;
};

// The reason as one line: the server's may end in a line break, or hold several.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

ConnectionFault ProbeX11Display(const std::string& display) {
  using Kind = ConnectionFault::Kind;
  // Where no pipe can be made, the connection is tried all the same: it needs
  // fewer file descriptors than the pipe.
  CapturedStandardError captured;
  errno = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  // What made the connection fail, where it failed on a call that sets errno.
  const int connectError = errno;
  const int state = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  const std::string reason = OneLine(captured.Release());
  if (state == 0) return {Kind::Opens, {}};
  if (state == XCB_CONN_CLOSED_MEM_INSUFFICIENT) return {Kind::OutOfMemory, std::strerror(ENOMEM)};
  // The server answered with a reason: it refused the client.
  if (!reason.empty()) return {Kind::Refused, reason};
  if (OutOfFileDescriptors(connectError)) return {Kind::NoFileDescriptor, std::strerror(connectError)};
  if (connectError == ENOMEM) return {Kind::OutOfMemory, std::strerror(connectError)};
  return {Kind::NoAnswer, {}};
}
