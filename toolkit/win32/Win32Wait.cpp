/*
 * Checks for a quit request, an event and the deadline in that order before each sleep, so an
 * event already waiting is returned even when the deadline has passed.
 */
#include "toolkit/win32/Win32Wait.h"

#include <algorithm>

#include "toolkit/win32/Win32Clock.h"

std::optional<RawEvent> Win32Wait::Next(Win32Input& input, std::optional<Millis> deadline) {
  for (;;) {
    if (quitRequests_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    if (std::optional<RawEvent> event = input.Next()) return event;
    DWORD timeout = INFINITE;
    if (deadline) {
      const Millis::rep left = (*deadline - Win32Now()).count();
      if (left <= 0) return std::nullopt;
      // INFINITE itself would mean no timeout; a wait longer than the cap just goes round the loop
      // again.
      timeout = static_cast<DWORD>(std::min<Millis::rep>(left, INFINITE - 1));
    }
    // Sleeps until a message or a quit request arrives or the time is up.
    HANDLE quit = quitRequests_.Event();
    // MWMO_INPUTAVAILABLE also wakes for input already seen but still queued. The result is not
    // needed, as the loop checks everything again.
    MsgWaitForMultipleObjectsEx(1, &quit, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}
