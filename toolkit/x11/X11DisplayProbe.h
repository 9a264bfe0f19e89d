#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// Finds out why an X display cannot be opened, after SDL has said little
// more than that its x11 driver is not available.
#include <cstdint>
#include <string>

// Why a connection to the display failed, where the library that opened it
// says little more than that it could not.
struct ConnectionFault {
  enum class Kind : std::uint8_t {
    NoAnswer,          // nothing listens at the address
    Refused,           // the server answered and refused, Detail its reason
    NoFileDescriptor,  // the process has no file descriptor left, Detail errno's text
    OutOfMemory,       // Detail the library's or errno's text
    Opens,             // the display can be opened: the failure was something else
  };
  Kind What = Kind::NoAnswer;
  std::string Detail;
};

// Connects to `display` as Xlib does, and disconnects. The server's reason for
// a refusal, which libxcb writes to standard error, is caught and returned
// instead: the program's report says it.
ConnectionFault ProbeX11Display(const std::string& display);
