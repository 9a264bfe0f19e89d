/*
 * Makes and drives the program's windows, known to callers by ids that a map turns into window
 * handles. Each window is given a pointer to the shared input queue at creation; its messages
 * become events there, and WaitEvent takes them out through the wait object. Pixels go the other
 * way, from the framebuffer to the window in Present. An id that is not in the map is tolerated:
 * it is ignored or gives an empty result, not an error.
 */
#include "toolkit/win32/Win32WindowSystem.h"

#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/win32/Win32Clipboard.h"
#include "toolkit/win32/Win32Clock.h"
#include "toolkit/win32/Win32GdiText.h"
#include "toolkit/win32/Win32WideText.h"
#include "toolkit/win32/Win32Error.h"

namespace {

// Registering, creating and unregistering must all use this same name.
constexpr const wchar_t* kWindowClass = L"KunoFerchWindow";

}  // namespace

Win32WindowSystem::Win32WindowSystem() : instance_(GetModuleHandleW(nullptr)) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Double clicks arrive as messages of their own, counted by Windows.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = Win32Input::WindowProcedure;
  windowClass.cbWndExtra = sizeof(LONG_PTR);  // the window's id, kept by Win32Input
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kWindowClass;
  windowClass_ = RegisterClassExW(&windowClass);
  if (windowClass_ == 0) throw Win32Error("Cannot register the window class");
}

Win32WindowSystem::~Win32WindowSystem() {
  // Destroying a window still sends messages to its procedure, which may add to the input queue,
  // so this happens while the members are alive. The class can be unregistered only once its
  // windows are gone.
  for (const auto& [id, hwnd] : windows_) ::DestroyWindow(hwnd);
  UnregisterClassW(kWindowClass, instance_);
}

HWND Win32WindowSystem::Find(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

std::unique_ptr<TextRenderer> Win32WindowSystem::CreateTextRenderer() {
  return std::make_unique<Win32GdiText>();
}

WindowId Win32WindowSystem::CreateWindow(const WindowOptions& options) {
  DWORD style = options.Dialog ? (WS_POPUP | WS_CAPTION | WS_SYSMENU)
                               : (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  if (options.Resizable) style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  const DWORD exStyle = options.Dialog ? WS_EX_DLGMODALFRAME : 0;
  // The outer size as given, frame and title bar included; a window given
  // only its inside (a message box) gets the frame Windows draws around it.
  int width = options.OuterWidth;
  int height = options.OuterHeight;
  // If either outer measure is missing, both are worked out from the inside. With a 3-pixel border
  // and a 23-pixel caption, 300 x 200 becomes the rectangle -3, -26, 303, 203, so 306 x 229.
  if (width <= 0 || height <= 0) {
    RECT outer{0, 0, options.ClientWidth, options.ClientHeight};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    width = outer.right - outer.left;
    height = outer.bottom - outer.top;
  }
  const TPoint screen = ScreenSize();
  // A width of 800 on a 1920-pixel screen gives 560; a window wider than the screen gets a
  // negative position.
  const int x = options.Centered ? static_cast<int>(screen.X - width) / 2 : options.Left;
  const int y = options.Centered ? static_cast<int>(screen.Y - height) / 2 : options.Top;
  HWND owner = options.ModalFor ? Find(*options.ModalFor) : nullptr;
  const WindowId id = nextId_++;
  // May live on the stack: the procedure copies the pointer and id out during WM_NCCREATE, before
  // CreateWindowExW returns. The window keeps the address of the input queue, though, so that must
  // not move while windows exist. Events can be queued under this id before the map holds it.
  Win32Input::Creation creation{&input_, id};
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
  // WM_SETICON does not take over the handles, so they are freed only after the window that shows
  // them is gone.
  icons_.erase(id);
}

void Win32WindowSystem::SetIcon(WindowId id, const TIcon& icon) {
  HWND hwnd = Find(id);
  if (hwnd == nullptr) return;
  Icons icons{Win32Icon(icon, GetSystemMetrics(SM_CXSMICON)), Win32Icon(icon, GetSystemMetrics(SM_CXICON))};
  SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.Small.Handle()));
  SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.Large.Handle()));
  // Replaces the previous icons only now that the window has been given the new ones.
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
  // The width described is the whole row's pitch, not the rectangle's, so that Windows steps
  // correctly from one row to the next.
  info.bmiHeader.biWidth = static_cast<LONG>(pixels.Pitch());
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  for (const TRect& rect : rects) {
    // Keeps the row lookup and the copy inside the framebuffer.
    const TRect r = rect.Intersect(pixels.DeviceBounds());
    if (r.IsEmpty()) continue;
    const auto rows = static_cast<DWORD>(r.Bottom - r.Top);
    // Each rectangle is described as a bitmap of its own rows, so its source row is 0. For 10, 20
    // to 110, 50 the height is -30, and 100 x 30 pixels are read from column 10 and put at 10, 20.
    info.bmiHeader.biHeight = -static_cast<LONG>(rows);
    SetDIBitsToDevice(dc, static_cast<int>(r.Left), static_cast<int>(r.Top),
                      static_cast<DWORD>(r.Right - r.Left), rows, static_cast<int>(r.Left), 0, 0, rows,
                      pixels.Row(static_cast<int>(r.Top)), &info, DIB_RGB_COLORS);
  }
  ReleaseDC(hwnd, dc);
}

void Win32WindowSystem::CaptureMouse(WindowId id, bool on) {
  if (!on) {
    // Releases the capture whichever window holds it; the id plays no part.
    ReleaseCapture();
    return;
  }
  if (HWND hwnd = Find(id)) SetCapture(hwnd);
}

void Win32WindowSystem::SetClipboardText(const std::string& text) {
  // The first window in the map becomes the owner, or none when no window exists.
  Win32Clipboard::SetText(windows_.empty() ? nullptr : windows_.begin()->second, text);
}

TPoint Win32WindowSystem::ScreenSize() const {
  // The primary monitor's full size, including the part under the taskbar.
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32WindowSystem::PixelsPerInch() const {
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // 96 is Windows' standard density, used when the screen reports none.
  return ppi > 0 ? ppi : 96;
}

std::optional<TPoint> Win32WindowSystem::ClientSize(WindowId id) const {
  HWND hwnd = Find(id);
  RECT client{};
  if (hwnd == nullptr || GetClientRect(hwnd, &client) == FALSE) return std::nullopt;
  return TPoint{static_cast<int>(client.right - client.left), static_cast<int>(client.bottom - client.top)};
}

Millis Win32WindowSystem::Now() const { return Win32Now(); }

// The deadline is a point in time on the clock of Now(), not a duration; without one the wait
// lasts until something arrives.
std::optional<RawEvent> Win32WindowSystem::WaitEvent(std::optional<Millis> deadline) {
  return wait_.Next(input_, deadline);
}
