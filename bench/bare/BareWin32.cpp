// The floor the game is measured against on Windows: a plain Win32 program
// doing only what the game must. A 740 x 500 window showing the game's
// background from a bitmap kept in memory, repainted whole on WM_PAINT, and
// an end on the close box or Escape. With --exit-after-first-frame it ends
// once the picture is first shown.
//   bare_win32 BACKGROUND.bmp [--exit-after-first-frame]
#include <windows.h>

namespace {

constexpr int kWidth = 740;
constexpr int kHeight = 500;

struct Scene {
  HBITMAP background = nullptr;
  bool firstFrameOnly = false;
};

void Paint(HWND window, const Scene& scene) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, scene.background);
  BITMAP size{};
  GetObjectW(scene.background, sizeof size, &size);
  FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows hands pointers over as integers: the scene in lParam at
  // creation, then in the window's user data.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto* scene = reinterpret_cast<Scene*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE: {
      const auto* creation = reinterpret_cast<CREATESTRUCTW*>(lParam);  // NOLINT(performance-no-int-to-ptr)
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
      break;
    }
    case WM_PAINT:
      Paint(window, *scene);
      if (scene->firstFrameOnly) DestroyWindow(window);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) DestroyWindow(window);
      return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*line*/, int /*show*/) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  Scene scene;
  if (argv != nullptr && argc == 3 && lstrcmpW(argv[2], L"--exit-after-first-frame") == 0)
    scene.firstFrameOnly = true;
  if (argv == nullptr || argc < 2 || (argc == 3 && !scene.firstFrameOnly) || argc > 3) return 2;
  // The picture in the screen's format, as the game converts each at load.
  scene.background = static_cast<HBITMAP>(LoadImageW(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  LocalFree(argv);
  if (scene.background == nullptr) return 1;

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = L"BareWin32";
  if (RegisterClassExW(&windowClass) == 0) return 1;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT outer{0, 0, kWidth, kHeight};
  AdjustWindowRect(&outer, style, FALSE);
  HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"Bare Win32", style, CW_USEDEFAULT, CW_USEDEFAULT,
                      outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, &scene);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  DeleteObject(scene.background);
  return 0;
}
