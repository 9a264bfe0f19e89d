#pragma once
// UTF-8 to and from the UTF-16 that Win32's wide calls take.
#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
