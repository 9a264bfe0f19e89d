#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The keyboard's keys as the compositor describes them: its keymap (compiled
// with xkbcommon when the first key comes, so that start-up does not pay for
// it), the modifiers' state, each key translated to the toolkit's virtual-key
// code, and the repeats of a held key, timed from the compositor's rate and
// delay by this object, not by the compositor.
#include <cstdint>
#include <optional>

#include "toolkit/base/Types.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

class WaylandKeys {
 public:
  WaylandKeys() = default;
  WaylandKeys(const WaylandKeys&) = delete;
  WaylandKeys& operator=(const WaylandKeys&) = delete;
  ~WaylandKeys();

  // A key as the toolkit takes it.
  struct Key {
    Word Code;
    TShiftState Shift;
  };

  // Takes the keymap the compositor sent as a file of `size` bytes; the file
  // is this object's from now on.
  void SetKeymap(int fd, std::uint32_t size);
  void SetModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                    std::uint32_t group);
  // Repeats per second (0: none) and milliseconds before the first.
  void SetRepeat(std::int32_t rate, std::int32_t delay);
  // The key pressed or released (the kernel's code), at `now`; nothing for
  // a key no handler knows or while there is no keymap.
  std::optional<Key> Press(std::uint32_t code, Millis now);
  std::optional<Key> Release(std::uint32_t code);
  // The focus went elsewhere: nothing repeats.
  void StopRepeat() { repeating_.reset(); }
  // When the held key repeats next; nothing while none repeats.
  [[nodiscard]] std::optional<Millis> NextRepeat() const;
  // The held key once more, when its repeat is due at `now`.
  std::optional<Key> DueRepeat(Millis now);

 private:
  // Compiles the keymap kept, once; false where there is none to compile.
  bool Ready();
  [[nodiscard]] std::optional<Key> Translate(std::uint32_t code) const;
  [[nodiscard]] TShiftState Shift() const;
  void CloseKeymapFile();

  int keymapFd_ = -1;
  std::uint32_t keymapSize_ = 0;
  std::uint32_t modifiers_[4] = {0, 0, 0, 0};
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  Millis repeatInterval_{40};  // 25 per second, until the compositor says
  Millis repeatDelay_{600};
  bool repeats_ = true;
  struct Repeating {
    std::uint32_t Code;
    Millis Next;
  };
  std::optional<Repeating> repeating_;
};
