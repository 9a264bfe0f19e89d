#pragma once
#ifndef KUNO_BACKEND_WIN32
#error "toolkit/win32 is a window-system backend: only targets linking toolkit_win32 may include its headers"
#endif
// Window messages turned into the toolkit's raw events: the procedure of
// every window the backend makes, and the queue of events it fills.
#include <deque>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/win32/Win32Api.h"

class Win32Input {
 public:
  // What CreateWindowExW hands a window's first messages: where its events
  // go and the window's id.
  struct Creation {
    Win32Input* input;
    WindowId id;
  };

  // The procedure of the window class; a window made with a Creation as its
  // creation parameter puts its events in that Creation's input.
  static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // The first event waiting, once every message in the thread's queue went
  // to its window when none was; nothing when none is waiting still.
  std::optional<RawEvent> Next();

 private:
  // Turns a message into a raw event; true when the message is handled.
  bool Translate(HWND hwnd, WindowId id, UINT message, WPARAM wParam, LPARAM lParam);
  // Hands every message waiting in the thread's queue to its window.
  void DispatchWaiting();

  std::deque<RawEvent> events_;
};
