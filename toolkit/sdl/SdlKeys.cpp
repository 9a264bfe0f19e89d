/*
 * Maps SDL keys to the toolkit's virtual key codes in two steps. The symbol the layout gives a key
 * is tried first, and the key's position on the keyboard only when the symbol is not recognised.
 * Keypad keys come out as their digits or decimal point whatever Num Lock says; the caller applies
 * KeypadWithoutNumLock afterwards when the lock is off.
 */
#include "toolkit/sdl/SdlKeys.h"

#include "toolkit/base/VirtualKeys.h"

namespace {

// The sum is an int, so it is cast back to Word. It relies on both ranges running in the same
// order without gaps: SDLK_c is 2 past SDLK_a, which gives 'C'.
Word Offset(Word first, int n) { return static_cast<Word>(first + n); }

// Keys that mean the same on every layout, by the symbol the layout gives them.
std::optional<Word> KeyBySymbol(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return Offset('A', sym - SDLK_a);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Offset(vk::F1, sym - SDLK_F1);
  // SDL numbers keypad 0 after keypad 9, so 0 has its own case below. Keypad 7 is 6 past
  // SDLK_KP_1, giving Numpad0 + 7.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return Offset(vk::Numpad0 + 1, sym - SDLK_KP_1);
  switch (sym) {
    case SDLK_LEFT: return vk::Left;
    case SDLK_UP: return vk::Up;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_DOWN: return vk::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE: return vk::Menu;  // AltGr is Right Alt or Mode_switch, by layout
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return vk::Return;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_TAB: return vk::Tab;
    case SDLK_SPACE: return vk::Space;
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_HOME: return vk::Home;
    case SDLK_END: return vk::End;
    case SDLK_PAGEUP: return vk::Prior;
    case SDLK_PAGEDOWN: return vk::Next;
    case SDLK_PAUSE: return vk::Pause;
    case SDLK_CAPSLOCK: return vk::Capital;
    case SDLK_NUMLOCKCLEAR: return vk::NumLock;
    case SDLK_SCROLLLOCK: return vk::Scroll;
    case SDLK_PRINTSCREEN: return vk::Snapshot;
    case SDLK_LGUI: return vk::LWin;
    case SDLK_RGUI: return vk::RWin;
    case SDLK_APPLICATION:
    case SDLK_MENU: return vk::Apps;
    case SDLK_KP_0: return vk::Numpad0;
    case SDLK_KP_MULTIPLY: return vk::Multiply;
    case SDLK_KP_PLUS: return vk::Add;
    case SDLK_KP_MINUS: return vk::Subtract;
    case SDLK_KP_PERIOD:
    case SDLK_KP_DECIMAL: return vk::Decimal;
    case SDLK_KP_DIVIDE: return vk::Divide;
    // Digits and punctuation end here too, which sends them to the lookup by position.
    default: return std::nullopt;
  }
}

// Letters on non-Latin layouts, digits and punctuation, by position on a US keyboard.
std::optional<Word> KeyByPosition(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Offset('A', scancode - SDL_SCANCODE_A);
  // SDL's scancode for 0 follows 9, while the character '0' comes before '1', so 0 cannot share
  // this range.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return Offset('1', scancode - SDL_SCANCODE_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return Word{'0'};
    case SDL_SCANCODE_SEMICOLON: return vk::Oem1;
    case SDL_SCANCODE_EQUALS: return vk::OemPlus;
    case SDL_SCANCODE_COMMA: return vk::OemComma;
    case SDL_SCANCODE_MINUS: return vk::OemMinus;
    case SDL_SCANCODE_PERIOD: return vk::OemPeriod;
    case SDL_SCANCODE_SLASH: return vk::Oem2;
    case SDL_SCANCODE_GRAVE: return vk::Oem3;
    case SDL_SCANCODE_LEFTBRACKET: return vk::Oem4;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return vk::Oem5;  // the same key on ISO keyboards
    case SDL_SCANCODE_RIGHTBRACKET: return vk::Oem6;
    case SDL_SCANCODE_APOSTROPHE: return vk::Oem7;
    case SDL_SCANCODE_NONUSBACKSLASH: return vk::Oem102;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<Word> SdlKeys::VirtualKey(SDL_Keycode sym, SDL_Scancode scancode) {
  // The order matters: on a French layout the key in the US Q position has the symbol a and must
  // give 'A', where its position would give 'Q'. A Cyrillic letter has no match by symbol, so its
  // position decides.
  if (auto key = KeyBySymbol(sym)) return key;
  return KeyByPosition(scancode);
}

// Gives the navigation key that shares the keypad key, so keypad 7 becomes Home. Other keys, the
// keypad's operators among them, come back unchanged, so the caller can pass any key without
// checking it first.
Word SdlKeys::KeypadWithoutNumLock(Word key) {
  switch (key) {
    case vk::Numpad0 + 0: return vk::Insert;
    case vk::Numpad0 + 1: return vk::End;
    case vk::Numpad0 + 2: return vk::Down;
    case vk::Numpad0 + 3: return vk::Next;
    case vk::Numpad0 + 4: return vk::Left;
    case vk::Numpad0 + 5: return vk::Clear;
    case vk::Numpad0 + 6: return vk::Right;
    case vk::Numpad0 + 7: return vk::Home;
    case vk::Numpad0 + 8: return vk::Up;
    case vk::Numpad0 + 9: return vk::Prior;
    case vk::Decimal: return vk::Delete;
    default: return key;
  }
}
