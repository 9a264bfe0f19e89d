/*
 * Finds a virtual-key code by trying the number first and the name last. The order matters:
 * Firefox's differing codes and the input-method code both lie inside the range that is otherwise
 * passed through unchanged, so they have to be picked out before it.
 */
#include "toolkit/web/WebKeys.h"

#include <array>
#include <utility>

#include "toolkit/base/VirtualKeys.h"

namespace {

// keyCode 229: the key went to an input method, which the game does not use.
constexpr int kInputMethodKey = 229;

// Firefox's own codes for keys that have another one everywhere else.
std::optional<Word> FirefoxKey(int keyCode) {
  switch (keyCode) {
    case 59: return vk::Oem1;
    case 61: return vk::OemPlus;
    case 173: return vk::OemMinus;
    case 224: return vk::LWin;
    default: return std::nullopt;
  }
}

// Keys by the name in `key`, for events that carry no keyCode.
std::optional<Word> KeyByName(std::string_view key) {
  if (key.size() == 1) {
    const char c = key[0];
    // Letters have the code of their capital, so "a" and "A" both give 65; digits have their ASCII
    // code.
    if (c >= 'a' && c <= 'z') return static_cast<Word>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Word>(c);
    if (c == ' ') return vk::Space;
    return std::nullopt;
  }
  // "F" alone was handled above as a letter. "F12" gives n = 12 and so F1 + 11, while "F13" and
  // "Fn" give nothing.
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    for (const char c : key.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Word>(vk::F1 + n - 1);
    return std::nullopt;
  }
  static constexpr std::array<std::pair<std::string_view, Word>, 20> kNamed{{
      {"ArrowLeft", vk::Left}, {"ArrowUp", vk::Up},      {"ArrowRight", vk::Right}, {"ArrowDown", vk::Down},
      {"Enter", vk::Return},   {"Escape", vk::Escape},   {"Tab", vk::Tab},          {"Backspace", vk::Back},
      {"Shift", vk::Shift},    {"Control", vk::Control}, {"Alt", vk::Menu},         {"AltGraph", vk::Menu},
      {"Insert", vk::Insert},  {"Delete", vk::Delete},   {"Home", vk::Home},        {"End", vk::End},
      {"PageUp", vk::Prior},   {"PageDown", vk::Next},   {"Meta", vk::LWin},        {"ContextMenu", vk::Apps},
  }};
  for (const auto& [name, code] : kNamed)
    if (name == key) return code;
  return std::nullopt;
}

}  // namespace

std::optional<Word> WebKeys::VirtualKey(int keyCode, std::string_view key) {
  if (auto firefox = FirefoxKey(keyCode)) return firefox;
  if (keyCode == kInputMethodKey) return std::nullopt;
  // Zero, negative numbers and 255 upwards are not taken as codes and fall to the name.
  if (keyCode > 0 && keyCode < 255) return static_cast<Word>(keyCode);
  return KeyByName(key);
}
