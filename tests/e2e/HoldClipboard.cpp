// Holds the Windows clipboard open while it types Ctrl+C into the window with
// the given title, and for the milliseconds given after, as another program
// might: the window's copy must wait for it. Runs under Wine beside the
// program, for the end-to-end tests. Usage: hold_clipboard TITLE MILLIS
#include <windows.h>

#include <array>
#include <cstdio>
#include <cwchar>

namespace {

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: hold_clipboard TITLE MILLIS\n", stderr);
    return 2;
  }
  HWND window = FindWindowW(nullptr, argv[1]);
  if (window == nullptr) {
    std::fprintf(stderr, "hold_clipboard: no window titled '%ls'\n", argv[1]);
    return 1;
  }
  const auto millis = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  if (OpenClipboard(nullptr) == FALSE) {
    std::fprintf(stderr, "hold_clipboard: cannot open the clipboard (Windows error %lu)\n", GetLastError());
    return 1;
  }
  // The keys go to the window that has the focus: the one given.
  SetForegroundWindow(window);
  std::array<INPUT, 4> keys{Key(VK_CONTROL, false), Key('C', false), Key('C', true), Key(VK_CONTROL, true)};
  const UINT sent = SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  Sleep(millis);
  CloseClipboard();
  if (sent != keys.size()) {
    std::fprintf(stderr, "hold_clipboard: Ctrl+C was not typed (Windows error %lu)\n", GetLastError());
    return 1;
  }
  return 0;
}
