#include "toolkit/win32/Win32Input.h"

#include <windowsx.h>

#include "toolkit/win32/Win32Clock.h"
#include "toolkit/win32/Win32Keys.h"

namespace {

std::optional<MouseButton> ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return MouseButton::Left;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MBUTTONUP: return MouseButton::Middle;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP: return MouseButton::Right;
    default: return std::nullopt;
  }
}

bool IsDoubleClick(UINT message) {
  return message == WM_LBUTTONDBLCLK || message == WM_MBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
}

bool IsButtonUp(UINT message) {
  return message == WM_LBUTTONUP || message == WM_MBUTTONUP || message == WM_RBUTTONUP;
}

}  // namespace

LRESULT CALLBACK Win32Input::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows hands pointers over as integers: the creation parameters in
  // lParam, the input in the window's user data.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);  // NOLINT(performance-no-int-to-ptr)
    const auto* creation = static_cast<const Creation*>(create->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->input));
    SetWindowLongPtrW(hwnd, 0, static_cast<LONG_PTR>(creation->id));
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto* input = reinterpret_cast<Win32Input*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const auto id = static_cast<WindowId>(GetWindowLongPtrW(hwnd, 0));
  if (input != nullptr && input->Translate(hwnd, id, message, wParam, lParam)) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::optional<RawEvent> Win32Input::Next() {
  if (events_.empty()) DispatchWaiting();
  if (events_.empty()) return std::nullopt;
  const RawEvent event = events_.front();
  events_.pop_front();
  return event;
}

void Win32Input::DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      events_.push_back(RawEvent{.kind = RawEvent::Kind::Quit});
      continue;
    }
    // No TranslateMessage: the game takes key codes, never characters.
    DispatchMessageW(&message);
  }
}

bool Win32Input::Translate(HWND hwnd, WindowId id, UINT message, WPARAM wParam, LPARAM lParam) {
  using Kind = RawEvent::Kind;
  switch (message) {
    // Every auto-repeat is a key-down. System keys are not passed on, so
    // Alt+F4, Alt and F10 reach the toolkit and open no window menu.
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      events_.push_back(
          RawEvent{.kind = message == WM_KEYDOWN || message == WM_SYSKEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                   .Window = id,
                   .Key = Win32Keys::VirtualKey(wParam),
                   .Shift = Win32Keys::ShiftNow()});
      return true;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP: {
      // GetMessageTime is GetTickCount's 32 bits: how long ago it was.
      const auto ago = static_cast<DWORD>(GetTickCount() - static_cast<DWORD>(GetMessageTime()));
      events_.push_back(RawEvent{.kind = IsButtonUp(message) ? Kind::MouseUp : Kind::MouseDown,
                                 .Window = id,
                                 .Button = *ButtonOf(message),
                                 .X = GET_X_LPARAM(lParam),
                                 .Y = GET_Y_LPARAM(lParam),
                                 .Clicks = IsDoubleClick(message) ? 2 : 1,
                                 .Time = Win32Now() - Millis{ago}});
      return true;
    }
    // Moves matter only while the left button is held (dragging a thumb).
    case WM_MOUSEMOVE:
      if ((wParam & MK_LBUTTON) != 0)
        events_.push_back(RawEvent{
            .kind = Kind::MouseMove, .Window = id, .X = GET_X_LPARAM(lParam), .Y = GET_Y_LPARAM(lParam)});
      return true;
    case WM_MOUSEWHEEL:
      if (const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA; notches != 0)
        events_.push_back(RawEvent{.kind = Kind::MouseWheel, .Window = id, .Y = notches});
      return true;
    case WM_CLOSE: events_.push_back(RawEvent{.kind = Kind::CloseRequest, .Window = id}); return true;
    // The session ends: the process is asked to end, as by a console request.
    case WM_ENDSESSION:
      if (wParam != FALSE) events_.push_back(RawEvent{.kind = Kind::Quit});
      return true;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) events_.push_back(RawEvent{.kind = Kind::Activate, .Window = id});
      return false;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED)
        events_.push_back(
            RawEvent{.kind = Kind::Resize, .Window = id, .Width = LOWORD(lParam), .Height = HIWORD(lParam)});
      return false;
    // The toolkit paints every pixel: no background first.
    case WM_ERASEBKGND: return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      events_.push_back(RawEvent{.kind = Kind::Expose, .Window = id});
      return true;
    }
    default: return false;
  }
}
