/*
 * Copies a text into movable global memory and hands that to the clipboard. The memory is filled
 * before the clipboard is opened, so other programs are kept out only briefly.
 */
#include "toolkit/win32/ClipboardText.h"

#include <cstring>

namespace {

// Ten tries, 10 ms apart: a program that holds the clipboard does so briefly.
constexpr int kTries = 10;
constexpr DWORD kPauseMillis = 10;

std::string Failed(const char* what) {
  return std::string(what) + " (Windows error " + std::to_string(GetLastError()) + ")";
}

bool OpenPatiently(HWND owner) {
  for (int attempt = 1; attempt <= kTries; ++attempt) {
    if (OpenClipboard(owner) != FALSE) return true;
    // No pause follows the last try, so the waiting adds up to 90 ms.
    if (attempt < kTries) Sleep(kPauseMillis);
  }
  return false;
}

}  // namespace

std::string PutClipboardText(HWND owner, const std::wstring& text) {
  // Counts the terminating null that CF_UNICODETEXT requires: "abc" takes 8 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return Failed("GlobalAlloc");
  void* locked = GlobalLock(memory);
  if (locked == nullptr) {
    // The message is built first, since GlobalFree could change the error code that Failed reads.
    std::string failure = Failed("GlobalLock");
    GlobalFree(memory);
    return failure;
  }
  std::memcpy(locked, text.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenPatiently(owner)) {
    std::string failure = Failed("OpenClipboard");
    GlobalFree(memory);
    return failure + ", another program holds the clipboard";
  }
  std::string failure;
  if (EmptyClipboard() == FALSE) failure = Failed("EmptyClipboard");
  // The clipboard owns the memory once it took it.
  else if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) failure = Failed("SetClipboardData");
  if (!failure.empty()) GlobalFree(memory);
  CloseClipboard();
  return failure;
}
