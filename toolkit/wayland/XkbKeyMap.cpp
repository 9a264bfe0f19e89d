/*
 * Finds a key's virtual-key code in two tries: by the symbol the layout gives it, then, where the
 * symbol table has no entry, by the key's place on the keyboard. Neither try keeps state, so the
 * same symbol and code give the same answer. A symbol added to the first table takes its key away
 * from the second.
 */
#include "toolkit/wayland/XkbKeyMap.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>

#include "toolkit/base/VirtualKeys.h"

namespace {

// Callers check the range first, so `n` is a small distance and the sum fits a Word.
Word Offset(Word first, std::uint32_t n) { return static_cast<Word>(first + n); }

// Keys that mean the same on every layout, by the symbol the layout gives them.
std::optional<Word> KeyBySymbol(std::uint32_t sym) {
  // Letter symbols run in alphabetical order, and either case gives the capital's code: XKB_KEY_c
  // is 2 past XKB_KEY_a, so 'A' + 2 = 'C'.
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return Offset('A', sym - XKB_KEY_a);
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return Offset('A', sym - XKB_KEY_A);
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return Offset(vk::F1, sym - XKB_KEY_F1);
  // The keypad sends these with Num Lock on; with it off the same keys send KP_Left and the like,
  // which join the navigation keys below.
  if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9) return Offset(vk::Numpad0, sym - XKB_KEY_KP_0);
  switch (sym) {
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return vk::Left;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return vk::Up;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return vk::Right;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return vk::Down;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return vk::Shift;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return vk::Control;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_ISO_Level3_Shift:  // AltGr, by layout
    case XKB_KEY_Mode_switch: return vk::Menu;
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return vk::Return;
    case XKB_KEY_Escape: return vk::Escape;
    case XKB_KEY_Tab:
    // What Tab commonly becomes with Shift held; it is still the Tab key.
    case XKB_KEY_ISO_Left_Tab: return vk::Tab;
    case XKB_KEY_space: return vk::Space;
    case XKB_KEY_BackSpace: return vk::Back;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert: return vk::Insert;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return vk::Delete;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return vk::Home;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return vk::End;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior: return vk::Prior;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next: return vk::Next;
    case XKB_KEY_KP_Begin: return vk::Clear;
    case XKB_KEY_Pause: return vk::Pause;
    case XKB_KEY_Caps_Lock: return vk::Capital;
    case XKB_KEY_Num_Lock: return vk::NumLock;
    case XKB_KEY_Scroll_Lock: return vk::Scroll;
    case XKB_KEY_Print: return vk::Snapshot;
    case XKB_KEY_Super_L: return vk::LWin;
    case XKB_KEY_Super_R: return vk::RWin;
    case XKB_KEY_Menu: return vk::Apps;
    case XKB_KEY_KP_Multiply: return vk::Multiply;
    case XKB_KEY_KP_Add: return vk::Add;
    case XKB_KEY_KP_Subtract: return vk::Subtract;
    case XKB_KEY_KP_Decimal:
    case XKB_KEY_KP_Separator: return vk::Decimal;
    case XKB_KEY_KP_Divide: return vk::Divide;
    // Digits, punctuation and non-Latin letters end here and go on to KeyByPosition.
    default: return std::nullopt;
  }
}

// The letters' places on a US keyboard, row by row.
constexpr std::array<std::pair<std::uint32_t, char>, 26> kLetterKeys{{
    {KEY_Q, 'Q'}, {KEY_W, 'W'}, {KEY_E, 'E'}, {KEY_R, 'R'}, {KEY_T, 'T'}, {KEY_Y, 'Y'}, {KEY_U, 'U'},
    {KEY_I, 'I'}, {KEY_O, 'O'}, {KEY_P, 'P'}, {KEY_A, 'A'}, {KEY_S, 'S'}, {KEY_D, 'D'}, {KEY_F, 'F'},
    {KEY_G, 'G'}, {KEY_H, 'H'}, {KEY_J, 'J'}, {KEY_K, 'K'}, {KEY_L, 'L'}, {KEY_Z, 'Z'}, {KEY_X, 'X'},
    {KEY_C, 'C'}, {KEY_V, 'V'}, {KEY_B, 'B'}, {KEY_N, 'N'}, {KEY_M, 'M'},
}};

// Letters on non-Latin layouts, digits and punctuation, by place on a US keyboard.
std::optional<Word> KeyByPosition(std::uint32_t code) {
  // The kernel numbers the row 1 to 9 and then 0, so KEY_5 gives '1' + 4 = '5', while 0 needs its
  // own case below: '1' + 9 would be ':'.
  if (code >= KEY_1 && code <= KEY_9) return Offset('1', code - KEY_1);
  // Letter codes follow the keyboard's rows, not the alphabet, so they are looked up rather than
  // computed.
  for (const auto& [key, letter] : kLetterKeys)
    if (key == code) return static_cast<Word>(letter);
  switch (code) {
    case KEY_0: return Word{'0'};
    case KEY_SEMICOLON: return vk::Oem1;
    case KEY_EQUAL: return vk::OemPlus;
    case KEY_COMMA: return vk::OemComma;
    case KEY_MINUS: return vk::OemMinus;
    case KEY_DOT: return vk::OemPeriod;
    case KEY_SLASH: return vk::Oem2;
    case KEY_GRAVE: return vk::Oem3;
    case KEY_LEFTBRACE: return vk::Oem4;
    case KEY_BACKSLASH: return vk::Oem5;
    case KEY_RIGHTBRACE: return vk::Oem6;
    case KEY_APOSTROPHE: return vk::Oem7;
    case KEY_102ND: return vk::Oem102;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<Word> VirtualKeyFromXkb(std::uint32_t sym, std::uint32_t evdevCode) {
  // The symbol goes first so that letters follow the layout: on a French one the key at KEY_Q
  // gives the symbol a and so 'A'. On a Russian one it gives a Cyrillic letter, unknown to the
  // symbol table, and its place makes it 'Q'.
  if (auto key = KeyBySymbol(sym)) return key;
  return KeyByPosition(evdevCode);
}

// KP_Equal has the highest value of the keypad's block, above KP_9, so digits, operators and
// KP_Left and its like all fall inside.
bool IsKeypadSymbol(std::uint32_t sym) { return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal; }
