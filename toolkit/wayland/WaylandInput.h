#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The seat's keyboard and pointer, their events turned into raw events for
// the window they are over or focused on; a held key's repeats.
#include <cstdint>
#include <optional>

#include "toolkit/loop/WindowSystem.h"
#include "toolkit/wayland/WaylandEventQueue.h"
#include "toolkit/wayland/WaylandKeys.h"
#include "toolkit/wayland/WaylandWindows.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;

class WaylandInput {
 public:
  WaylandInput(WaylandWindows& windows, WaylandEventQueue& events);
  ~WaylandInput();
  WaylandInput(const WaylandInput&) = delete;
  WaylandInput& operator=(const WaylandInput&) = delete;

  // Listens to the seat's devices as it gains and loses them.
  void Listen(wl_seat* seat);
  // Where libdecor draws the frames, its surfaces may get the keyboard.
  void SetFramedByLibdecor(bool framed) { framedByLibdecor_ = framed; }
  // The window went: no input goes to it.
  void Forget(WindowId window);
  [[nodiscard]] bool HasKeyboard() const { return keyboard_ != nullptr; }
  // The serial of the last key or button press, for the clipboard.
  [[nodiscard]] std::uint32_t Serial() const { return serial_; }
  // A held key's repeat, once due at `now`.
  std::optional<RawEvent> DueRepeat(Millis now);
  // When the held key repeats next; nothing while none repeats.
  [[nodiscard]] std::optional<Millis> NextRepeat() const;

 private:
  struct SeatListeners;
  struct KeyboardListeners;
  struct PointerListeners;
  // The pointer is at `x`, `y` in the units of the window it is over.
  void PointAt(double x, double y);
  // A mouse event at the pointer, for the window it is over.
  void QueuePointer(RawEvent event);

  WaylandWindows& windows_;
  WaylandEventQueue& events_;
  WaylandKeys keys_;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  bool framedByLibdecor_ = false;
  // Where input goes: the window with the keyboard focus, and the one under the pointer.
  WindowId keyboardWindow_ = 0;
  WindowId pointerWindow_ = 0;
  TPoint pointerAt_;  // device pixels
  bool leftHeld_ = false;
  double wheel_ = 0;  // the wheel's turn not yet a whole notch
  std::uint32_t serial_ = 0;
};
