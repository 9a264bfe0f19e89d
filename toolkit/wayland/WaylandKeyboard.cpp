/*
 * Turns the compositor's key codes into virtual-key codes with their shift state, and times a held
 * key's repeats. The keymap's file is kept until a press or release calls Ready, which compiles it
 * into the xkb state that translation reads. Modifiers are stored as they come, so those sent
 * before that are not lost. Press starts a repeat, NextRepeat tells when it is due, and DueRepeat
 * moves it on and translates the key again.
 */
#include "toolkit/wayland/WaylandKeyboard.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>

#include "toolkit/wayland/XkbKeyMap.h"

namespace {
// xkbcommon's key codes are the kernel's plus 8.
constexpr std::uint32_t kXkbOffset = 8;
}  // namespace

WaylandKeyboard::~WaylandKeyboard() {
  CloseKeymapFile();
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

void WaylandKeyboard::CloseKeymapFile() {
  if (keymapFd_ >= 0) close(keymapFd_);
  keymapFd_ = -1;
}

void WaylandKeyboard::SetKeymap(int fd, std::uint32_t size) {
  // A new keymap replaces the old one; it is compiled when a key needs it.
  CloseKeymapFile();
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
  keymapFd_ = fd;
  keymapSize_ = size;
}

bool WaylandKeyboard::Ready() {
  if (state_ != nullptr) return true;
  if (keymapFd_ < 0 || keymapSize_ == 0) return false;
  // The compositor may share the file with every client: mapped privately.
  void* text = mmap(nullptr, keymapSize_, PROT_READ, MAP_PRIVATE, keymapFd_, 0);
  // The mapping outlives the descriptor. Closed before the checks below, a keymap that fails to
  // map or compile is not tried again at the next key.
  CloseKeymapFile();
  if (text == MAP_FAILED) return false;
  if (context_ == nullptr)
    context_ = xkb_context_new(
        static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  // The size counts the text's closing NUL, which the parser must not get.
  if (context_ != nullptr)
    keymap_ = xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text), keymapSize_ - 1,
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, keymapSize_);
  if (keymap_ != nullptr) state_ = xkb_state_new(keymap_);
  if (state_ == nullptr) return false;
  // A new state has no modifiers set: without this a Shift already held would be missed until the
  // next change.
  xkb_state_update_mask(state_, modifiers_[0], modifiers_[1], modifiers_[2], 0, 0, modifiers_[3]);
  return true;
}

void WaylandKeyboard::SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                   std::uint32_t group) {
  modifiers_[0] = depressed;
  modifiers_[1] = latched;
  modifiers_[2] = locked;
  modifiers_[3] = group;
  if (state_ != nullptr) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

void WaylandKeyboard::SetRepeat(std::int32_t rate, std::int32_t delay) {
  repeats_ = rate > 0;
  if (!repeats_) repeating_.reset();
  // A rate of 25 gives 40 ms. Above 1000 the division gives 0, raised to 1 so that each repeat
  // still moves forward in time.
  if (rate > 0) repeatInterval_ = Millis{std::max(1, 1000 / rate)};
  repeatDelay_ = Millis{std::max(0, delay)};
}

TShiftState WaylandKeyboard::Shift() const {
  std::uint8_t bits = 0;
  // Above 0 only when active: a keymap without this modifier gives -1, which must not count as
  // held.
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0)
    bits |= TShiftState::ssShift;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0)
    bits |= TShiftState::ssCtrl;
  if (xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0)
    bits |= TShiftState::ssAlt;
  return bits;
}

std::optional<WaylandKeyboard::Key> WaylandKeyboard::Translate(std::uint32_t code) const {
  const xkb_keycode_t keycode = code + kXkbOffset;
  // The layout's symbol without Shift, as on X11; the keypad's as Num Lock has it.
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
  const xkb_keysym_t* syms = nullptr;
  xkb_keysym_t sym = XKB_KEY_NoSymbol;
  // Shift and 1 thus gives the symbol of 1, not of the exclamation mark; Shift is told apart in
  // the key's shift state. No symbol or several at this level leave the choice to the state below.
  if (layout != XKB_LAYOUT_INVALID &&
      xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout, 0, &syms) == 1)
    sym = syms[0];
  if (sym == XKB_KEY_NoSymbol || IsKeypadSymbol(sym)) sym = xkb_state_key_get_one_sym(state_, keycode);
  const std::optional<Word> key = VirtualKeyFromXkb(sym, code);
  if (!key) return std::nullopt;
  return Key{*key, Shift()};
}

std::optional<WaylandKeyboard::Key> WaylandKeyboard::Press(std::uint32_t code, Millis now) {
  if (!Ready()) return std::nullopt;
  // A key that does not repeat, such as Shift in usual keymaps, leaves a running repeat alone;
  // another repeating key takes it over.
  if (repeats_ && xkb_keymap_key_repeats(keymap_, code + kXkbOffset) != 0)
    repeating_ = Repeating{code, now + repeatDelay_};
  return Translate(code);
}

std::optional<WaylandKeyboard::Key> WaylandKeyboard::Release(std::uint32_t code) {
  // Releasing some other key does not end the repeat.
  if (repeating_ && repeating_->Code == code) repeating_.reset();
  if (!Ready()) return std::nullopt;
  return Translate(code);
}

std::optional<Millis> WaylandKeyboard::NextRepeat() const {
  if (!repeating_) return std::nullopt;
  return repeating_->Next;
}

std::optional<WaylandKeyboard::Key> WaylandKeyboard::DueRepeat(Millis now) {
  if (!repeating_ || repeating_->Next > now || state_ == nullptr) return std::nullopt;
  // A loop that fell behind takes one repeat now and the next a period on,
  // not a burst of the ones it missed.
  repeating_->Next += repeatInterval_;
  // With a 40 ms period and a repeat due at 1000, a call at 1010 sets 1040; one at 1100 finds 1040
  // past and sets 1140.
  if (repeating_->Next <= now) repeating_->Next = now + repeatInterval_;
  return Translate(repeating_->Code);
}
