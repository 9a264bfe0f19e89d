// The devices wayland_input types and clicks through: a virtual keyboard
// and pointer, or KWin's fake input.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>

#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

// Milliseconds of a clock that only goes forward, as input events carry them.
inline uint32_t Now() {
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  return static_cast<uint32_t>(since.count());
}

// Where keys and pointer events go: the virtual devices or KWin's fake input.
class Devices {
 public:
  virtual ~Devices() = default;
  // Key `code` (the kernel's code) pressed or released.
  virtual void Key(uint32_t code, bool pressed) = 0;
  // The modifiers that the last key left, as `state` holds them.
  virtual void Modifiers(xkb_state* state) = 0;
  // The pointer to (x, y) of the compositor's width x height layout.
  virtual void Move(uint32_t x, uint32_t y, uint32_t width, uint32_t height) = 0;
  virtual void LeftButton(bool pressed) = 0;
};

class VirtualDevices : public Devices {
 public:
  VirtualDevices(zwp_virtual_keyboard_v1* keyboard, zwlr_virtual_pointer_v1* pointer)
      : keyboard_(keyboard), pointer_(pointer) {}
  ~VirtualDevices() override {
    zwlr_virtual_pointer_v1_destroy(pointer_);
    zwp_virtual_keyboard_v1_destroy(keyboard_);
  }
  VirtualDevices(const VirtualDevices&) = delete;
  VirtualDevices& operator=(const VirtualDevices&) = delete;

  void Key(uint32_t code, bool pressed) override {
    zwp_virtual_keyboard_v1_key(keyboard_, Now(), code,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  }
  void Modifiers(xkb_state* state) override {
    zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                      xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
  }
  void Move(uint32_t x, uint32_t y, uint32_t width, uint32_t height) override {
    zwlr_virtual_pointer_v1_motion_absolute(pointer_, Now(), x, y, width, height);
    zwlr_virtual_pointer_v1_frame(pointer_);
  }
  void LeftButton(bool pressed) override {
    zwlr_virtual_pointer_v1_button(
        pointer_, Now(), BTN_LEFT,
        pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer_);
  }

 private:
  zwp_virtual_keyboard_v1* keyboard_;
  zwlr_virtual_pointer_v1* pointer_;
};

// KWin works out the modifiers from the keys itself.
class FakeInputDevices : public Devices {
 public:
  explicit FakeInputDevices(org_kde_kwin_fake_input* input) : input_(input) {}
  ~FakeInputDevices() override { org_kde_kwin_fake_input_destroy(input_); }
  FakeInputDevices(const FakeInputDevices&) = delete;
  FakeInputDevices& operator=(const FakeInputDevices&) = delete;

  void Key(uint32_t code, bool pressed) override {
    org_kde_kwin_fake_input_keyboard_key(
        input_, code, pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  }
  void Modifiers(xkb_state* /*state*/) override {}
  void Move(uint32_t x, uint32_t y, uint32_t /*width*/, uint32_t /*height*/) override {
    org_kde_kwin_fake_input_pointer_motion_absolute(input_, wl_fixed_from_int(static_cast<int>(x)),
                                                    wl_fixed_from_int(static_cast<int>(y)));
  }
  void LeftButton(bool pressed) override {
    org_kde_kwin_fake_input_button(
        input_, BTN_LEFT, pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  }

 private:
  org_kde_kwin_fake_input* input_;
};
