#include "toolkit/win32/Win32WindowSystem.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/win32/ClipboardText.h"
#include "toolkit/win32/GdiText.h"
#include "toolkit/win32/Win32Backend.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Error.h"

namespace {

constexpr const wchar_t* kWindowClass = L"KunoFerchWindow";

// What CreateWindowExW hands the first messages: the system and the window's id.
struct Creation {
  Win32WindowSystem* system;
  WindowId id;
};

TShiftState ShiftNow() {
  std::uint8_t bits = 0;
  if (GetKeyState(VK_SHIFT) < 0) bits |= TShiftState::ssShift;
  if (GetKeyState(VK_CONTROL) < 0) bits |= TShiftState::ssCtrl;
  if (GetKeyState(VK_MENU) < 0) bits |= TShiftState::ssAlt;
  return bits;
}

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

Win32WindowSystem::Win32WindowSystem() : instance_(GetModuleHandleW(nullptr)) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Double clicks arrive as messages of their own, counted by Windows.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.cbWndExtra = sizeof(LONG_PTR);  // the window's id
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClass;
  windowClass_ = RegisterClassExW(&windowClass);
  if (windowClass_ == 0) throw Win32Error("Cannot register the window class");
}

Win32WindowSystem::~Win32WindowSystem() {
  for (const auto& [id, hwnd] : windows_) ::DestroyWindow(hwnd);
  UnregisterClassW(kWindowClass, instance_);
}

HWND Win32WindowSystem::Find(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

std::unique_ptr<TextRenderer> Win32WindowSystem::CreateTextRenderer() { return std::make_unique<GdiText>(); }

WindowId Win32WindowSystem::CreateWindow(const WindowOptions& options) {
  DWORD style = options.Dialog ? (WS_POPUP | WS_CAPTION | WS_SYSMENU)
                               : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  if (options.Resizable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  const DWORD exStyle = options.Dialog ? WS_EX_DLGMODALFRAME : 0;
  // The outer size as given, frame and title bar included; a window given
  // only its inside (a message box) gets the frame Windows draws around it.
  int width = options.OuterWidth;
  int height = options.OuterHeight;
  if (width <= 0 || height <= 0) {
    RECT outer{0, 0, options.ClientWidth, options.ClientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
  }
  const TPoint screen = ScreenSize();
  const int x = options.Centered ? static_cast<int>(screen.X - width) / 2 : options.Left;
  const int y = options.Centered ? static_cast<int>(screen.Y - height) / 2 : options.Top;
  HWND owner = options.ModalFor ? Find(*options.ModalFor) : nullptr;
  const WindowId id = nextId_++;
  Creation creation{this, id};
  HWND hwnd = CreateWindowExW(exStyle, kWindowClass, WideFromUtf8(options.Title).c_str(), style, x, y, width,
                              height, owner, nullptr, instance_, &creation);
  if (hwnd == nullptr) throw Win32Error("Cannot create a window");
  windows_[id] = hwnd;
  return id;
}

void Win32WindowSystem::DestroyWindow(WindowId id) {
  HWND hwnd = Find(id);
  if (hwnd == nullptr) return;
  windows_.erase(id);
  ::DestroyWindow(hwnd);
  icons_.erase(id);
}

void Win32WindowSystem::SetIcon(WindowId id, const TIcon& icon) {
  HWND hwnd = Find(id);
  if (hwnd == nullptr) return;
  Icons icons{Win32Icon(icon, GetSystemMetrics(SM_CXSMICON)), Win32Icon(icon, GetSystemMetrics(SM_CXICON))};
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.Small.Handle()));
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.Large.Handle()));
  icons_[id] = std::move(icons);
}

void Win32WindowSystem::ShowWindow(WindowId id) {
  HWND hwnd = Find(id);
  if (hwnd == nullptr) return;
  ::ShowWindow(hwnd, SW_SHOWNORMAL);
}

void Win32WindowSystem::FocusWindow(WindowId id) {
  HWND hwnd = Find(id);
  if (hwnd == nullptr) return;
  // A minimised box would leave the game blocked with nothing to answer.
  if (IsIconic(hwnd) != FALSE) ::ShowWindow(hwnd, SW_RESTORE);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);
}

void Win32WindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  HWND hwnd = Find(id);
  if (hwnd == nullptr) return;
  HDC dc = GetDC(hwnd);
  if (dc == nullptr) return;
  // The framebuffer's rows are a top-down 32-bit DIB as they are (0x00RRGGBB
  // is Windows' BGRX in memory): each rectangle goes out from its first row.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(pixels.Pitch());
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  for (const TRect& rect : rects) {
    const TRect r = rect.Intersect(pixels.DeviceBounds());
    if (r.IsEmpty()) continue;
    const auto rows = static_cast<DWORD>(r.Bottom - r.Top);
    info.bmiHeader.biHeight = -static_cast<LONG>(rows);
    SetDIBitsToDevice(dc, static_cast<int>(r.Left), static_cast<int>(r.Top),
                      static_cast<DWORD>(r.Right - r.Left), rows, static_cast<int>(r.Left), 0, 0, rows,
                      pixels.Row(static_cast<int>(r.Top)), &info, DIB_RGB_COLORS);
  }
  ReleaseDC(hwnd, dc);
}

void Win32WindowSystem::CaptureMouse(WindowId id, bool on) {
  if (!on) {
    ReleaseCapture();
    return;
  }
  if (HWND hwnd = Find(id)) SetCapture(hwnd);
}

void Win32WindowSystem::SetClipboardText(const std::string& text) {
  HWND owner = windows_.empty() ? nullptr : windows_.begin()->second;
  // A copy that fails is said where the program's messages go; the game goes on.
  if (const std::string failure = PutClipboardText(owner, WideFromUtf8(text)); !failure.empty())
    std::fprintf(stderr, "Kunoferch: the text was not copied to the clipboard: %s\n", failure.c_str());
}

TPoint Win32WindowSystem::ScreenSize() const {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32WindowSystem::PixelsPerInch() const {
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

std::optional<TPoint> Win32WindowSystem::ClientSize(WindowId id) const {
  HWND hwnd = Find(id);
  RECT client{};
  if (hwnd == nullptr || GetClientRect(hwnd, &client) == FALSE) return std::nullopt;
  return TPoint{static_cast<int>(client.right - client.left), static_cast<int>(client.bottom - client.top)};
}

Millis Win32WindowSystem::Now() const { return Millis{GetTickCount64()}; }

void Win32WindowSystem::DispatchWaiting() {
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

std::optional<RawEvent> Win32WindowSystem::WaitEvent(std::optional<Millis> deadline) {
  for (;;) {
    if (quitRequests_.Take()) return RawEvent{.kind = RawEvent::Kind::Quit};
    if (events_.empty()) DispatchWaiting();
    if (!events_.empty()) {
      const RawEvent event = events_.front();
      events_.pop_front();
      return event;
    }
    DWORD timeout = INFINITE;
    if (deadline) {
      const Millis::rep left = (*deadline - Now()).count();
      if (left <= 0) return std::nullopt;
      timeout = static_cast<DWORD>(std::min<Millis::rep>(left, INFINITE - 1));
    }
    // Sleeps until a message or a quit request arrives or the time is up.
    HANDLE quit = quitRequests_.Event();
    MsgWaitForMultipleObjectsEx(1, &quit, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

LRESULT CALLBACK Win32WindowSystem::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows hands pointers over as integers: the creation parameters in
  // lParam, the system in the window's user data.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);  // NOLINT(performance-no-int-to-ptr)
    const auto* creation = static_cast<const Creation*>(create->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->system));
    SetWindowLongPtrW(hwnd, 0, static_cast<LONG_PTR>(creation->id));
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto* system = reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const auto id = static_cast<WindowId>(GetWindowLongPtrW(hwnd, 0));
  if (system != nullptr && system->Translate(hwnd, id, message, wParam, lParam)) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool Win32WindowSystem::Translate(HWND hwnd, WindowId id, UINT message, WPARAM wParam, LPARAM lParam) {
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
                   .Key = static_cast<Word>(wParam),
                   .Shift = ShiftNow()});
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
                                 .Time = Now() - Millis{ago}});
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

std::unique_ptr<WindowSystem> CreateWin32WindowSystem() { return std::make_unique<Win32WindowSystem>(); }
