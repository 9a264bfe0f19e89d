// The SDL backend's key table: which virtual-key code each key press becomes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/base/VirtualKeys.h"
#include "toolkit/sdl/SdlKeys.h"

namespace {

// Checks two key translations with tables of cases, each table fed to a shared parameterized test.
// The first turns an SDL keycode and scancode into a virtual-key code, or into nothing; the groups
// differ in which of the two inputs decides. The second takes a virtual-key code and swaps keypad
// digits and the period for cursor and editing keys, passing other tested codes through. A new
// case needs only a row in the fitting table.
struct KeyCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must be unique within its table. Minus can stand in both the keypad and the punctuation table
  // because the instantiation's prefix differs.
  std::string name;
  // What the layout makes of the key. For character keys SDL uses the Unicode code point, which is
  // why letters without an SDLK name appear as hex numbers.
  SDL_Keycode sym;
  // The physical position, named after the US layout and unaffected by the active one.
  SDL_Scancode scancode;
  std::optional<Word> expected;  // nothing: no handler ever sees the key
};

// Makes a failing case print its name instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMapTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, GivesTheVirtualKey) {
  const KeyCase& c = GetParam();
  // Compares two optionals: an empty expectation matches only an empty result, never a code of 0.
  EXPECT_EQ(SdlKeys::VirtualKey(c.sym, c.scancode), c.expected);
}

// Letters: the layout's Latin letter, else the key's position.
const KeyCase kLetters[] = {
    {"A", SDLK_a, SDL_SCANCODE_A, Word{'A'}},
    {"M", SDLK_m, SDL_SCANCODE_M, Word{'M'}},
    {"Z", SDLK_z, SDL_SCANCODE_Z, Word{'Z'}},
    {"AzertyQOnTheAKey", SDLK_q, SDL_SCANCODE_A, Word{'Q'}},
    {"GermanYOnTheZKey", SDLK_y, SDL_SCANCODE_Z, Word{'Y'}},
    {"AzertyMOnTheSemicolonKey", SDLK_m, SDL_SCANCODE_SEMICOLON, Word{'M'}},
    {"CyrillicEfOnTheAKey", 0x0444, SDL_SCANCODE_A, Word{'A'}},
    {"CyrillicYaOnTheZKey", 0x044F, SDL_SCANCODE_Z, Word{'Z'}},
};
// A Latin letter must be tested before the position: M on the semicolon key gives 'M', not the 186
// that position has in the punctuation table. SDL's letter keycodes are lower case, so they need
// converting: SDLK_a is 97, which as a virtual key is the keypad's One. Cyrillic 0x0444 is no
// Latin letter, so the scancode decides and gives 'A'.
INSTANTIATE_TEST_SUITE_P(Letters, KeyMapTest, testing::ValuesIn(kLetters),
                         [](const auto& info) { return info.param.name; });

// Digits: the top row by position, whatever the layout prints on it.
const KeyCase kDigits[] = {
    {"Zero", SDLK_0, SDL_SCANCODE_0, Word{'0'}},
    {"One", SDLK_1, SDL_SCANCODE_1, Word{'1'}},
    {"Five", SDLK_5, SDL_SCANCODE_5, Word{'5'}},
    {"Nine", SDLK_9, SDL_SCANCODE_9, Word{'9'}},
    {"AzertyAmpersandOnTheOneKey", SDLK_AMPERSAND, SDL_SCANCODE_1, Word{'1'}},
    {"AzertyAGraveOnTheZeroKey", 0x00E0, SDL_SCANCODE_0, Word{'0'}},
};
// The keycode must not decide here: an ampersand is 38, which as a virtual key is the Up arrow.
// SDL numbers the top row's scancodes 1 to 9 and then 0, while the expected codes start at '0', so
// one fixed offset cannot cover all ten.
INSTANTIATE_TEST_SUITE_P(Digits, KeyMapTest, testing::ValuesIn(kDigits),
                         [](const auto& info) { return info.param.name; });

// The code is 111 plus the key's number, so F1 is 112 and F12 is 123. The run ends there: F13
// stands among the unknown keys.
const KeyCase kFunctionKeys[] = {
    {"F1", SDLK_F1, SDL_SCANCODE_F1, Word{112}},    {"F2", SDLK_F2, SDL_SCANCODE_F2, Word{113}},
    {"F4", SDLK_F4, SDL_SCANCODE_F4, Word{115}},    {"F10", SDLK_F10, SDL_SCANCODE_F10, Word{121}},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, Word{122}}, {"F12", SDLK_F12, SDL_SCANCODE_F12, Word{123}},
};
INSTANTIATE_TEST_SUITE_P(FunctionKeys, KeyMapTest, testing::ValuesIn(kFunctionKeys),
                         [](const auto& info) { return info.param.name; });

// The codes go round clockwise from Left, whereas SDL orders its arrows Right, Left, Down, Up, so
// adding an offset would mix them up.
const KeyCase kArrows[] = {
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, Word{37}},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, Word{38}},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, Word{39}},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, Word{40}},
};
INSTANTIATE_TEST_SUITE_P(Arrows, KeyMapTest, testing::ValuesIn(kArrows),
                         [](const auto& info) { return info.param.name; });

// Both sides of each modifier give one code; AltGr counts as Alt.
const KeyCase kModifiers[] = {
    {"LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, Word{16}},
    {"RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, Word{16}},
    {"LeftCtrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, Word{17}},
    {"RightCtrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, Word{17}},
    {"LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT, Word{18}},
    {"RightAlt", SDLK_RALT, SDL_SCANCODE_RALT, Word{18}},
    {"AltGrAsModeSwitch", SDLK_MODE, SDL_SCANCODE_RALT, Word{18}},
    {"LeftWindows", SDLK_LGUI, SDL_SCANCODE_LGUI, Word{91}},
    {"RightWindows", SDLK_RGUI, SDL_SCANCODE_RGUI, Word{92}},
};
// The Windows keys are the exception to one code per pair: left is 91 and right is 92. AltGr may
// arrive with the keycode SDLK_MODE instead of SDLK_RALT, and both give 18.
INSTANTIATE_TEST_SUITE_P(Modifiers, KeyMapTest, testing::ValuesIn(kModifiers),
                         [](const auto& info) { return info.param.name; });

// Keypad keys as with Num Lock on.
const KeyCase kKeypad[] = {
    {"Zero", SDLK_KP_0, SDL_SCANCODE_KP_0, Word{96}},
    {"One", SDLK_KP_1, SDL_SCANCODE_KP_1, Word{97}},
    {"Five", SDLK_KP_5, SDL_SCANCODE_KP_5, Word{101}},
    {"Nine", SDLK_KP_9, SDL_SCANCODE_KP_9, Word{105}},
    {"Multiply", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, Word{106}},
    {"Plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, Word{107}},
    {"Minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, Word{109}},
    {"Period", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, Word{110}},
    {"Divide", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, Word{111}},
    {"Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Word{13}},
};
// Digits are 96 plus their value, so Five is 101. The operators are not a closed run, as 108 lies
// unused here between Plus and Minus. Enter gives 13 like the main Enter key, so a handler cannot
// tell the two apart by code.
INSTANTIATE_TEST_SUITE_P(Keypad, KeyMapTest, testing::ValuesIn(kKeypad),
                         [](const auto& info) { return info.param.name; });

// Punctuation by position on a US keyboard, whatever the layout prints there.
const KeyCase kPunctuation[] = {
    {"Semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, Word{186}},
    {"Equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, Word{187}},
    {"Comma", SDLK_COMMA, SDL_SCANCODE_COMMA, Word{188}},
    {"Minus", SDLK_MINUS, SDL_SCANCODE_MINUS, Word{189}},
    {"Period", SDLK_PERIOD, SDL_SCANCODE_PERIOD, Word{190}},
    {"Slash", SDLK_SLASH, SDL_SCANCODE_SLASH, Word{191}},
    {"Backquote", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, Word{192}},
    {"LeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, Word{219}},
    {"Backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, Word{220}},
    {"RightBracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, Word{221}},
    {"Quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, Word{222}},
    {"IsoKey", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, Word{226}},
    {"IsoHashKey", SDLK_HASH, SDL_SCANCODE_NONUSHASH, Word{220}},
    {"GermanOUmlautOnTheSemicolonKey", 0x00F6, SDL_SCANCODE_SEMICOLON, Word{186}},
    {"GermanMinusOnTheSlashKey", SDLK_MINUS, SDL_SCANCODE_SLASH, Word{191}},
    {"GermanSharpSOnTheMinusKey", 0x00DF, SDL_SCANCODE_MINUS, Word{189}},
};
// Minus on the slash key gives 191 by position, although the same keycode on its US position gives
// 189. The rule yields only to Latin letters, as the M on the semicolon key shows. The ISO hash
// key shares 220 with the backslash, while the extra ISO key has 226 to itself.
INSTANTIATE_TEST_SUITE_P(Punctuation, KeyMapTest, testing::ValuesIn(kPunctuation),
                         [](const auto& info) { return info.param.name; });

// Named keys follow what the layout makes of them, so a remapped key keeps its meaning.
const KeyCase kSpecials[] = {
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, Word{13}},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Word{27}},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, Word{9}},
    {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, Word{32}},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, Word{8}},
    {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, Word{45}},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, Word{46}},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, Word{36}},
    {"End", SDLK_END, SDL_SCANCODE_END, Word{35}},
    {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, Word{33}},
    {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, Word{34}},
    {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, Word{19}},
    {"CapsLock", SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, Word{20}},
    {"NumLock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, Word{144}},
    {"ScrollLock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, Word{145}},
    {"PrintScreen", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, Word{44}},
    {"Application", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, Word{93}},
    {"Menu", SDLK_MENU, SDL_SCANCODE_MENU, Word{93}},
    {"EscapeOnTheCapsLockKey", SDLK_ESCAPE, SDL_SCANCODE_CAPSLOCK, Word{27}},
    {"CtrlOnTheCapsLockKey", SDLK_LCTRL, SDL_SCANCODE_CAPSLOCK, Word{17}},
};
// Here the keycode wins over the position: Escape on the Caps Lock key gives 27, not 20, and Ctrl
// there gives 17. Application and Menu are different SDL keys with one code, 93.
INSTANTIATE_TEST_SUITE_P(Specials, KeyMapTest, testing::ValuesIn(kSpecials),
                         [](const auto& info) { return info.param.name; });

// An unmapped key must give an empty result, not a guessed code. The last row is the Cyrillic
// letter from the letters table without its scancode: with neither a Latin letter nor a position
// to fall back on, nothing is left to map.
const KeyCase kUnknown[] = {
    {"Nothing", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, std::nullopt},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, std::nullopt},
    {"VolumeUp", SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, std::nullopt},
    {"MediaPlay", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, std::nullopt},
    {"KeypadEquals", SDLK_KP_EQUALS, SDL_SCANCODE_KP_EQUALS, std::nullopt},
    {"CyrillicLetterWithoutAPosition", 0x0444, SDL_SCANCODE_UNKNOWN, std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Unknown, KeyMapTest, testing::ValuesIn(kUnknown),
                         [](const auto& info) { return info.param.name; });

// With Num Lock off the keypad's digits act as the keys printed beneath them.
struct NumLockCase {
  std::string name;
  // Already a virtual-key code, not an SDL one, so this translation can follow VirtualKey, whose
  // keypad results are the same 96 to 105 and 110.
  Word key;
  // Equal to key where the code must pass through unchanged.
  Word expected;
};

// A fixture of its own, because a parameterized fixture has one parameter type and these rows are
// not KeyCase.
class KeypadWithoutNumLockTest : public testing::TestWithParam<NumLockCase> {};

TEST_P(KeypadWithoutNumLockTest, GivesTheCursorKey) {
  EXPECT_EQ(SdlKeys::KeypadWithoutNumLock(GetParam().key), GetParam().expected);
}

// Only codes of the keypad itself may change: 100 becomes Left, but '4' from the top row, which is
// 52, stays. Multiply at 106 directly follows Nine at 105 and so checks the upper end of the digit
// range. Keypad Enter arrives here as the ordinary Return code and stays that way.
const NumLockCase kNumLockOff[] = {
    {"ZeroIsInsert", 96, vk::Insert},
    {"OneIsEnd", 97, vk::End},
    {"TwoIsDown", 98, vk::Down},
    {"ThreeIsPageDown", 99, vk::Next},
    {"FourIsLeft", 100, vk::Left},
    {"FiveIsClear", 101, vk::Clear},
    {"SixIsRight", 102, vk::Right},
    {"SevenIsHome", 103, vk::Home},
    {"EightIsUp", 104, vk::Up},
    {"NineIsPageUp", 105, vk::Prior},
    {"PeriodIsDelete", 110, vk::Delete},
    {"MultiplyStays", 106, 106},
    {"TopRowDigitStays", '4', '4'},
    {"ArrowStays", vk::Left, vk::Left},
    {"EnterStays", vk::Return, vk::Return},
};
INSTANTIATE_TEST_SUITE_P(Keys, KeypadWithoutNumLockTest, testing::ValuesIn(kNumLockOff),
                         [](const auto& info) { return info.param.name; });

}  // namespace
