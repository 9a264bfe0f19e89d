#pragma once
#ifndef KUNO_X11
#error \
    "toolkit/x11 is X11 code for the Linux backends: only targets linking toolkit_x11 may include its headers"
#endif
// The X display connection a window's events are read from, so that a wait
// can watch it together with other files.
#include "toolkit/x11/X11Handle.h"

class X11Connection {
 public:
  // The connection of the window's display.
  static X11Connection Of(const X11Handle& window);
  [[nodiscard]] int Fd() const;
  // True when Xlib holds events it has read but nobody has taken yet: the
  // connection then need not become readable again before they are handled.
  [[nodiscard]] bool HasQueuedEvents() const;
  // Sends the requests Xlib still holds to the server, and reads what has arrived.
  void Flush() const;
  // The sequence number of the last request made on the connection.
  [[nodiscard]] unsigned long LastRequest() const;
  // True once a reply, error or event has come from the server after the last
  // request: every request made so far has then left Xlib's buffer.
  [[nodiscard]] bool LastRequestAnswered() const;

 private:
  explicit X11Connection(_XDisplay* display) : display_(display) {}
  _XDisplay* display_;
};
