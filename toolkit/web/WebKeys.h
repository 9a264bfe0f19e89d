#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// Translates a browser's key events to the toolkit's virtual-key codes.
#include <optional>
#include <string_view>

#include "toolkit/base/Types.h"

class WebKeys {
 public:
  // The virtual-key code of a key event with the given `keyCode` and `key`,
  // or nothing for a key no handler knows. Browsers give the desktop's codes
  // in keyCode, but for a few punctuation keys in Firefox; where keyCode is 0
  // the key's name decides.
  static std::optional<Word> VirtualKey(int keyCode, std::string_view key);
};
