// Prints what Windows knows of the top-level window with the given title: its
// outer and client sizes on the first line ("748x534 740x507"), then the text
// of each static control in it (a message box's text). Runs under Wine beside
// the program, for the end-to-end tests. Usage: window_info TITLE
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
  narrow.resize(narrow.size() - 1);  // the terminating zero
  return narrow;
}

BOOL CALLBACK PrintStaticText(HWND child, LPARAM /*unused*/) {
  wchar_t className[16]{};
  GetClassNameW(child, className, 16);
  if (lstrcmpiW(className, L"Static") != 0) return TRUE;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
  if (!text.empty()) std::printf("%s\n", Utf8(text).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: window_info TITLE\n", stderr);
    return 2;
  }
  HWND window = FindWindowW(nullptr, argv[1]);
  RECT outer{};
  RECT client{};
  if (window == nullptr || GetWindowRect(window, &outer) == FALSE ||
      GetClientRect(window, &client) == FALSE) {
    std::fprintf(stderr, "window_info: no window titled '%s'\n", Utf8(argv[1]).c_str());
    return 1;
  }
  std::printf("%ldx%ld %ldx%ld\n", outer.right - outer.left, outer.bottom - outer.top,
              client.right - client.left, client.bottom - client.top);
  EnumChildWindows(window, PrintStaticText, 0);
  return 0;
}
