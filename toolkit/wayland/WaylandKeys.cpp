#include "toolkit/wayland/WaylandKeys.h"

#include <sys/mman.h>
#include <unistd.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

#include "toolkit/base/VirtualKeys.h"

namespace {
// xkbcommon's key codes are the kernel's plus 8.
constexpr std::uint32_t kXkbOffset = 8;

Word Offset(Word first, std::uint32_t n) { return static_cast<Word>(first + n); }

// Keys that mean the same on every layout, by the symbol the layout gives them.
std::optional<Word> KeyBySymbol(std::uint32_t sym) {
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return Offset('A', sym - XKB_KEY_a);
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return Offset('A', sym - XKB_KEY_A);
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F12) return Offset(vk::F1, sym - XKB_KEY_F1);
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
  if (code >= KEY_1 && code <= KEY_9) return Offset('1', code - KEY_1);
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

// The virtual-key code of a pressed key, or nothing for a key no handler
// knows. `sym` is what the layout gives the key without Shift (the keypad's
// with the state of Num Lock), `evdevCode` the key's place on the keyboard
// (the kernel's code: xkbcommon's keycode less 8). Letters follow the layout
// where it gives a Latin letter and the key's place otherwise; digits and
// punctuation are named by their place on a US keyboard; every other key by
// what it does.
std::optional<Word> VirtualKey(std::uint32_t sym, std::uint32_t evdevCode) {
  if (auto key = KeyBySymbol(sym)) return key;
  return KeyByPosition(evdevCode);
}

// True for the keypad's symbols, which depend on Num Lock rather than on the
// layout's first level.
bool IsKeypadSymbol(std::uint32_t sym) { return sym >= XKB_KEY_KP_Space && sym <= XKB_KEY_KP_Equal; }

}  // namespace

WaylandKeys::~WaylandKeys() {
  CloseKeymapFile();
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

void WaylandKeys::CloseKeymapFile() {
  if (keymapFd_ >= 0) close(keymapFd_);
  keymapFd_ = -1;
}

void WaylandKeys::SetKeymap(int fd, std::uint32_t size) {
  // A new keymap replaces the old one; it is compiled when a key needs it.
  CloseKeymapFile();
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
  keymapFd_ = fd;
  keymapSize_ = size;
}

bool WaylandKeys::Ready() {
  if (state_ != nullptr) return true;
  if (keymapFd_ < 0 || keymapSize_ == 0) return false;
  // The compositor may share the file with every client: mapped privately.
  void* text = mmap(nullptr, keymapSize_, PROT_READ, MAP_PRIVATE, keymapFd_, 0);
  CloseKeymapFile();
  if (text == MAP_FAILED) return false;
  if (context_ == nullptr)
    context_ = xkb_context_new(
        static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (context_ != nullptr)
    keymap_ = xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), keymapSize_ - 1,
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, keymapSize_);
  if (keymap_ != nullptr) state_ = xkb_state_new(keymap_);
  if (state_ == nullptr) return false;
  xkb_state_update_mask(state_, modifiers_[0], modifiers_[1], modifiers_[2], 0, 0, modifiers_[3]);
  return true;
}

void WaylandKeys::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                               std::uint32_t group) {
  modifiers_[0] = depressed;
  modifiers_[1] = latched;
  modifiers_[2] = locked;
  modifiers_[3] = group;
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void WaylandKeys::SetRepeat(std::int32_t rate, std::int32_t delay) {
  repeats_ = rate > 0;
  if (!repeats_) repeating_.reset();
  if (rate > 0) repeatInterval_ = Millis{std::max(1, 1000 / rate)};
  repeatDelay_ = Millis{std::max(0, delay)};
}

TShiftState WaylandKeys::Shift() const {
  std::uint8_t bits = 0;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
    bits |= TShiftState::ssShift;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
    bits |= TShiftState::ssCtrl;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0)
    bits |= TShiftState::ssAlt;
  return bits;
}

std::optional<WaylandKeys::Key> WaylandKeys::Translate(std::uint32_t code) const {
  const xkb_keycode_t keycode = code + kXkbOffset;
  // The layout's symbol without Shift, as on X11; the keypad's as Num Lock has it.
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
  const xkb_keysym_t* syms = nullptr;
  xkb_keysym_t sym = XKB_KEY_NoSymbol;
  if (layout != XKB_LAYOUT_INVALID &&
      xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms) == 1)
    sym = syms[0];
  if (sym == XKB_KEY_NoSymbol || IsKeypadSymbol(sym)) sym = xkb_state_key_get_one_sym(state_, keycode);
  const std::optional<Word> key = VirtualKey(sym, code);
  if (!key) return std::nullopt;
  return Key{*key, Shift()};
}

std::optional<WaylandKeys::Key> WaylandKeys::Press(std::uint32_t code, Millis now) {
  if (!Ready()) return std::nullopt;
  if (repeats_ && xkb_keymap_key_repeats(keymap_, code + kXkbOffset) != 0)
    repeating_ = Repeating{code, now + repeatDelay_};
  return Translate(code);
}

std::optional<WaylandKeys::Key> WaylandKeys::Release(std::uint32_t code) {
  if (repeating_ && repeating_->Code == code) repeating_.reset();
  if (!Ready()) return std::nullopt;
  return Translate(code);
}

std::optional<Millis> WaylandKeys::NextRepeat() const {
  if (!repeating_) return std::nullopt;
  return repeating_->Next;
}

std::optional<WaylandKeys::Key> WaylandKeys::DueRepeat(Millis now) {
  if (!repeating_ || repeating_->Next > now || state_ == nullptr) return std::nullopt;
  // A loop that fell behind takes one repeat now and the next a period on,
  // not a burst of the ones it missed.
  repeating_->Next += repeatInterval_;
  if (repeating_->Next <= now) repeating_->Next = now + repeatInterval_;
  return Translate(repeating_->Code);
}
