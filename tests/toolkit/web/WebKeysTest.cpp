// The browser backend's key table: which virtual-key code a page's key event becomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/base/VirtualKeys.h"
#include "toolkit/web/WebKeys.h"

namespace {

struct DomKeyCase {
  std::string name;
  int keyCode;
  std::string key;
  std::optional<Word> expected;  // nothing: no handler ever sees the key
};

void PrintTo(const DomKeyCase& c, std::ostream* os) { *os << c.name; }

class WebKeysTest : public testing::TestWithParam<DomKeyCase> {};

TEST_P(WebKeysTest, GivesTheVirtualKey) {
  const DomKeyCase& c = GetParam();
  EXPECT_EQ(WebKeys::VirtualKey(c.keyCode, c.key), c.expected);
}

const DomKeyCase kCases[] = {
    // keyCode as every browser gives it: the desktop's own code.
    {"LetterA", 65, "a", Word{'A'}},
    {"ShiftedLetterZ", 90, "Z", Word{'Z'}},
    {"GermanYOnTheZKey", 89, "y", Word{'Y'}},
    {"DigitZero", 48, "0", Word{'0'}},
    {"Space", 32, " ", vk::Space},
    {"Enter", 13, "Enter", vk::Return},
    {"Escape", 27, "Escape", vk::Escape},
    {"Tab", 9, "Tab", vk::Tab},
    {"ArrowLeft", 37, "ArrowLeft", vk::Left},
    {"ArrowUp", 38, "ArrowUp", vk::Up},
    {"ArrowRight", 39, "ArrowRight", vk::Right},
    {"ArrowDown", 40, "ArrowDown", vk::Down},
    {"Shift", 16, "Shift", vk::Shift},
    {"Control", 17, "Control", vk::Control},
    {"Alt", 18, "Alt", vk::Menu},
    {"F1", 112, "F1", vk::F1},
    {"F4", 115, "F4", vk::F4},
    {"F12", 123, "F12", vk::F12},
    {"ChromiumSemicolon", 186, ";", vk::Oem1},
    {"ChromiumMinus", 189, "-", vk::OemMinus},
    // Firefox's codes of its own.
    {"FirefoxSemicolon", 59, ";", vk::Oem1},
    {"FirefoxEquals", 61, "=", vk::OemPlus},
    {"FirefoxMinus", 173, "-", vk::OemMinus},
    {"FirefoxMeta", 224, "Meta", vk::LWin},
    // No keyCode: the key's name.
    {"NamedArrowDown", 0, "ArrowDown", vk::Down},
    {"NamedLetter", 0, "q", Word{'Q'}},
    {"NamedDigit", 0, "7", Word{'7'}},
    {"NamedSpace", 0, " ", vk::Space},
    {"NamedF10", 0, "F10", vk::F10},
    {"NamedAltGraph", 0, "AltGraph", vk::Menu},
    {"NamedEscape", 0, "Escape", vk::Escape},
    // Keys no handler sees.
    {"InputMethod", 229, "Process", std::nullopt},
    {"UnnamedDeadKey", 0, "Dead", std::nullopt},
    {"NamedF13", 0, "F13", std::nullopt},
    {"Umlaut", 0, "\xC3\xA4", std::nullopt},
    {"Nothing", 0, "", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Keys, WebKeysTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
