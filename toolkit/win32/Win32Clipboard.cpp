/*
 * Turns UTF-8 text into UTF-16 and places it on the clipboard through a block of global memory.
 * SetText returns nothing to its caller: a failure at any step comes back from Put as a message
 * and goes to stderr.
 */
#include "toolkit/win32/Win32Clipboard.h"

#include <cstdio>
#include <cstring>

#include "toolkit/win32/Win32WideText.h"

namespace {

// Ten tries, 10 ms apart: a program that holds the clipboard does so briefly.
constexpr int kTries = 10;
constexpr DWORD kPauseMillis = 10;

// Call this straight after the failing function, before another Windows call can replace the error
// code.
std::string Failed(const char* what) {
  return std::string(what) + " (Windows error " + std::to_string(GetLastError()) + ")";
}

bool OpenPatiently(HWND owner) {
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    if (OpenClipboard(owner) != FALSE) return true;
    if (attempt < kTries) Sleep(kPauseMillis);
  }
  return false;
}

// Returns what failed, or an empty string once done.
std::string Put(HWND owner, const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return Failed("GlobalAlloc");
  void* locked = GlobalLock(memory);
  if (locked == nullptr) {
    std::string failure = Failed("GlobalLock");
    GlobalFree(memory);
    return failure;
  }
  std::memcpy(locked, text.c_str(), bytes);
  GlobalUnlock(memory);
  // From here on the clipboard is open once this succeeds, and both outcomes below must reach
  // CloseClipboard, or other programs could not open it.
  if (!OpenPatiently(owner)) {
    std::string failure = Failed("OpenClipboard");
    GlobalFree(memory);
    return failure + ", another program holds the clipboard";
  }
  std::string failure;
  if (EmptyClipboard() == FALSE) failure = Failed("EmptyClipboard");
  // The clipboard owns the memory once it took it.
  else if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) failure = Failed("SetClipboardData");
  // Freed only on failure: after a successful SetClipboardData the block belongs to the system.
  if (!failure.empty()) GlobalFree(memory);
  CloseClipboard();
  return failure;
}

}  // namespace

void Win32Clipboard::SetText(HWND owner, const std::string& text) {
  if (const std::string failure = Put(owner, WideFromUtf8(text)); !failure.empty())
    std::fprintf(stderr, "Kunoferch: the text was not copied to the clipboard: %s\n", failure.c_str());
}
