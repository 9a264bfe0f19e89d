/*
 * Wraps the Display of an SDL window, found through X11HandleOf. The queries answer from Xlib's
 * own bookkeeping, without asking the server.
 */
#include "toolkit/sdl/X11Connection.h"

#include "toolkit/sdl/X11Handle.h"

std::optional<X11Connection> X11Connection::Of(SDL_Window* window) {
  const std::optional<X11Handle> x = X11HandleOf(window);
  if (!x) return std::nullopt;
  return X11Connection(x->display);
}

int X11Connection::Fd() const { return ConnectionNumber(static_cast<Display*>(display_)); }

bool X11Connection::HasQueuedEvents() const {
  return XEventsQueued(static_cast<Display*>(display_), QueuedAlready) > 0;
}

void X11Connection::Flush() const { XFlush(static_cast<Display*>(display_)); }

// NextRequest is the number the coming request will get: when it is 8, the last one made was 7.
unsigned long X11Connection::LastRequest() const { return NextRequest(static_cast<Display*>(display_)) - 1; }

bool X11Connection::LastRequestAnswered() const {
  return LastKnownRequestProcessed(static_cast<Display*>(display_)) == LastRequest();
}
