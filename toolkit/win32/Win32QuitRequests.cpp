#include "toolkit/win32/Win32QuitRequests.h"

#include <string>

#include "toolkit/win32/Win32Error.h"

namespace {

// One console per process, so one handler and one event.
HANDLE requested = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD kind) {
  SetEvent(requested);
  // The process ends as soon as the handler returns from these; holding it
  // lets the program end itself first, as the system allows for a while.
  if (kind == CTRL_CLOSE_EVENT || kind == CTRL_LOGOFF_EVENT || kind == CTRL_SHUTDOWN_EVENT) Sleep(INFINITE);
  return TRUE;
}

}  // namespace

Win32QuitRequests::Win32QuitRequests() {
  requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (requested == nullptr) throw Win32Error("Cannot create the event for quit requests");
  if (SetConsoleCtrlHandler(OnConsoleEvent, TRUE) == 0) {
    // Named before CloseHandle, which sets Windows' last error anew.
    const std::string failure = Win32Error("Cannot install the console handler").what();
    CloseHandle(requested);
    requested = nullptr;
    throw EWindowSystemError{failure};
  }
}

Win32QuitRequests::~Win32QuitRequests() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  CloseHandle(requested);
  requested = nullptr;
}

HANDLE Win32QuitRequests::Event() const { return requested; }

bool Win32QuitRequests::Take() {
  if (WaitForSingleObject(requested, 0) != WAIT_OBJECT_0) return false;
  ResetEvent(requested);
  return true;
}
