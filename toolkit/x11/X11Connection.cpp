/*
 * Answers questions about a borrowed Xlib display's socket, event queue and request numbers; it
 * never closes the display.
 */
#include "toolkit/x11/X11Connection.h"

#include <X11/Xlib.h>

X11Connection X11Connection::Of(const X11Handle& window) { return X11Connection(window.display); }

int X11Connection::Fd() const { return ConnectionNumber(display_); }

// QueuedAlready counts without flushing or reading the connection.
bool X11Connection::HasQueuedEvents() const { return XEventsQueued(display_, QueuedAlready) > 0; }

void X11Connection::Flush() const { XFlush(display_); }

unsigned long X11Connection::LastRequest() const { return NextRequest(display_) - 1; }

bool X11Connection::LastRequestAnswered() const {
  return LastKnownRequestProcessed(display_) == LastRequest();
}
