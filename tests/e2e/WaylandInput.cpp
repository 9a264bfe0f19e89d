// Types keys and clicks into a Wayland compositor through one virtual
// keyboard and one virtual pointer that live as long as this program, as real
// ones do (a keyboard per key makes clients load a keymap per key); where the
// compositor offers no virtual keyboard but KWin's fake input, through that
// one device, which KWin gives its own keymap (US, as here). Each line
// of standard input is a list of keys named as xdotool names them ("Right",
// "space", "alt+F4"), keys pressed or released alone ("down=Right",
// "up=Right"), pointer moves "move=X,Y,W,H" (to (X, Y) of the compositor's
// W x H layout) and clicks "click=X,Y,W,H" (the left button there); once the
// compositor has taken them all, "ok" is printed. Ends at the end of input.
// KWin's fake pointer moves in the layout's coordinates: W and H are not
// needed there.
// Usage: wayland_input   (with WAYLAND_DISPLAY set)
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include "tests/e2e/InputDevices.h"
#include "tests/e2e/WaylandConnect.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
  org_kde_kwin_fake_input* fakeInput = nullptr;
};

void GlobalAdded(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    // Version 4 is the first with keys.
    globals->fakeInput = static_cast<org_kde_kwin_fake_input*>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}

void GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener{GlobalAdded, GlobalRemoved};

int Fail(const std::string& why) {
  std::cerr << "wayland_input: " << why << '\n';
  return 1;
}

// Moves the pointer to the position "X,Y,W,H" describes and, if `press`,
// clicks the left button there; false if it describes none.
bool Point(Devices& devices, const std::string& where, bool press) {
  std::istringstream numbers(where);
  uint32_t x = 0, y = 0, width = 0, height = 0;
  char comma1 = 0, comma2 = 0, comma3 = 0;
  if (!(numbers >> x >> comma1 >> y >> comma2 >> width >> comma3 >> height) || comma1 != ',' ||
      comma2 != ',' || comma3 != ',' || x >= width || y >= height)
    return false;
  devices.Move(x, y, width, height);
  if (!press) return true;
  devices.LeftButton(true);
  devices.LeftButton(false);
  return true;
}

// The keymap as text in a memory file, the form the protocol takes it in.
int KeymapFile(const std::string& text) {
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  if (fd < 0) return -1;
  // The size sent includes the terminating NUL.
  const auto size = static_cast<ssize_t>(text.size() + 1);
  if (write(fd, text.c_str(), size) != size) {
    close(fd);
    return -1;
  }
  return fd;
}

// The keycode whose first level gives `sym`, or XKB_KEYCODE_INVALID.
xkb_keycode_t KeycodeOf(xkb_keymap* keymap, xkb_keysym_t sym) {
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms);
    for (int i = 0; i < count; ++i) {
      if (syms[i] == sym) return code;
    }
  }
  return XKB_KEYCODE_INVALID;
}

// xdotool's names of the modifiers, as the keys that hold them.
std::string KeyName(const std::string& name) {
  static const std::map<std::string, std::string> modifiers{
      {"alt", "Alt_L"}, {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"super", "Super_L"}};
  const auto found = modifiers.find(name);
  return found == modifiers.end() ? name : found->second;
}

class Keyboard {
 public:
  Keyboard(Devices& devices, xkb_keymap* keymap)
      : devices_(devices), keymap_(keymap), state_(xkb_state_new(keymap)) {}
  ~Keyboard() { xkb_state_unref(state_); }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // Presses the keys of a chord ("ctrl+c") in order and releases them in
  // reverse; false if one has no key in the keymap.
  bool Type(const std::string& chord) {
    std::vector<xkb_keycode_t> codes;
    std::istringstream parts(chord);
    std::string part;
    while (std::getline(parts, part, '+')) {
      const xkb_keycode_t code = CodeOf(part);
      if (code == XKB_KEYCODE_INVALID) return false;
      codes.push_back(code);
    }
    for (const xkb_keycode_t code : codes) Send(code, XKB_KEY_DOWN);
    std::for_each(codes.rbegin(), codes.rend(), [this](xkb_keycode_t code) { Send(code, XKB_KEY_UP); });
    return true;
  }

  // Presses or releases the one key named; false if it has none in the keymap.
  bool Hold(const std::string& name, xkb_key_direction direction) {
    const xkb_keycode_t code = CodeOf(name);
    if (code == XKB_KEYCODE_INVALID) return false;
    Send(code, direction);
    return true;
  }

 private:
  [[nodiscard]] xkb_keycode_t CodeOf(const std::string& name) const {
    const xkb_keysym_t sym = xkb_keysym_from_name(KeyName(name).c_str(), XKB_KEYSYM_NO_FLAGS);
    return sym == XKB_KEY_NoSymbol ? XKB_KEYCODE_INVALID : KeycodeOf(keymap_, sym);
  }

  // The key event, then the modifier state it leaves, as a keyboard reports them.
  void Send(xkb_keycode_t code, xkb_key_direction direction) {
    devices_.Key(code - 8, direction == XKB_KEY_DOWN);
    if (xkb_state_update_key(state_, code, direction) != 0) devices_.Modifiers(state_);
  }

  Devices& devices_;
  xkb_keymap* keymap_;
  xkb_state* state_;
};

}  // namespace

// The virtual keyboard (given the keymap) and pointer, or else KWin's fake
// input; null, with why in `error`, where the compositor offers neither.
std::unique_ptr<Devices> MakeDevices(wl_display* display, const Globals& globals,
                                     const std::string& keymapText, std::string& error) {
  if (globals.keyboards != nullptr && globals.pointers != nullptr) {
    const int fd = KeymapFile(keymapText);
    if (fd < 0) {
      error = "cannot hand over the keymap";
      return nullptr;
    }
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<uint32_t>(keymapText.size() + 1));
    auto devices = std::make_unique<VirtualDevices>(
        keyboard, zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat));
    const bool taken = wl_display_roundtrip(display) >= 0;
    close(fd);
    if (taken) return devices;
    error = "the compositor refused the keyboard or the pointer";
    return nullptr;
  }
  if (globals.fakeInput != nullptr) {
    org_kde_kwin_fake_input_authenticate(globals.fakeInput, "wayland_input", "end-to-end tests");
    auto devices = std::make_unique<FakeInputDevices>(globals.fakeInput);
    if (wl_display_roundtrip(display) >= 0) return devices;
    error = "the compositor refused the fake input";
    return nullptr;
  }
  error = "the compositor offers neither virtual keyboards and pointers nor fake input";
  return nullptr;
}

int main() {
  Globals globals;
  wl_display* display = ConnectAndBind(kRegistryListener, &globals);
  if (display == nullptr) return Fail("cannot connect to the compositor");
  if (globals.seat == nullptr) return Fail("the compositor offers no seat");

  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (keymap == nullptr) return Fail("cannot compile the keymap");
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::string keymapText(text);
  std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): xkbcommon allocates it with malloc
  std::string error;
  std::unique_ptr<Devices> devices = MakeDevices(display, globals, keymapText, error);
  if (devices == nullptr) return Fail(error);

  int result = 0;
  {
    Keyboard keyboard(*devices, keymap);
    std::string line;
    while (result == 0 && std::getline(std::cin, line)) {
      std::istringstream inputs(line);
      std::string input;
      while (inputs >> input) {
        const std::string argument = input.substr(input.find('=') + 1);
        bool done = false;
        if (input.starts_with("move=") || input.starts_with("click="))
          done = Point(*devices, argument, input[0] == 'c');
        else if (input.starts_with("down=") || input.starts_with("up="))
          done = keyboard.Hold(argument, input[0] == 'd' ? XKB_KEY_DOWN : XKB_KEY_UP);
        else done = keyboard.Type(input);
        if (!done) {
          result = Fail("cannot send '" + input + "'");
          break;
        }
      }
      if (wl_display_roundtrip(display) < 0) result = Fail("the connection to the compositor broke");
      if (result == 0) std::cout << "ok" << std::endl;
    }
  }
  devices.reset();
  wl_display_roundtrip(display);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  wl_display_disconnect(display);
  return result;
}
