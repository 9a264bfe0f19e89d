#include "toolkit/x11/X11DisplayProbe.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstring>

#include "toolkit/posix/CapturedStandardError.h"

namespace {

bool OutOfFileDescriptors(int error) { return error == EMFILE || error == ENFILE; }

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
