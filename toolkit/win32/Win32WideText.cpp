/*
 * Converts in two passes: a call without a buffer gives the length, then a second fills a string
 * of that size. Lengths are passed explicitly, so no terminator is counted and embedded nulls are
 * kept.
 */
#include "toolkit/win32/Win32WideText.h"

#include "toolkit/win32/Win32Api.h"

std::wstring WideFromUtf8(const std::string& text) {
  // Windows' conversion calls reject a length of zero, so empty text is answered here.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), count);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int count = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), count, nullptr, nullptr);
  return narrow;
}
