/*
 * Turns the seat's keyboard and pointer events into raw events on the shared queue. The seat's
 * capabilities decide which devices exist; each device's enter and leave then set the window its
 * later events are addressed to, where 0 means none and input is dropped. Pointer positions are
 * remembered as they come, because button events carry none. Key repeats take another path: the
 * caller asks when the next is due and fetches it, and it does not pass through the queue here.
 */
#include "toolkit/wayland/WaylandInput.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cmath>

#include "toolkit/wayland/WaylandClock.h"

namespace {

// Units of the wheel's axis per notch, as compositors send them.
constexpr double kAxisPerNotch = 10.0;

// Buttons other than these three, such as the side buttons, give nullopt and are dropped by the
// caller.
std::optional<MouseButton> ButtonFromEvdev(std::uint32_t button) {
  switch (button) {
    case BTN_LEFT: return MouseButton::Left;
    case BTN_MIDDLE: return MouseButton::Middle;
    case BTN_RIGHT: return MouseButton::Right;
    default: return std::nullopt;
  }
}

// These empty handlers must stay: libwayland aborts the program when an event arrives whose
// listener entry is null.
void SeatName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}
void PointerFrame(void* /*data*/, wl_pointer* /*pointer*/) {}
void AxisSource(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*source*/) {}
void AxisDiscrete(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                  std::int32_t /*discrete*/) {}

}  // namespace

struct WaylandInput::SeatListeners {
  static void Capabilities(void* data, wl_seat* seat, std::uint32_t caps);
  static constexpr wl_seat_listener kSeat{.capabilities = Capabilities, .name = SeatName};
};

struct WaylandInput::KeyboardListeners {
  static WaylandInput& Self(void* data) { return *static_cast<WaylandInput*>(data); }

  // The descriptor arrives open and is the receiver's to deal with, so a format that is not
  // understood still has to close it or each such keymap would leak one.
  static void Keymap(void* data, wl_keyboard* /*keyboard*/, std::uint32_t format, std::int32_t fd,
                     std::uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
      close(fd);
      return;
    }
    Self(data).keys_.SetKeymap(fd, size);
  }
  static void Enter(void* data, wl_keyboard* /*keyboard*/, std::uint32_t serial, wl_surface* surface,
                    wl_array* /*keys*/);
  // The key's release will go to another window, so a repeat left running would never be ended by
  // it.
  static void Leave(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                    wl_surface* /*surface*/) {
    Self(data).keyboardWindow_ = 0;
    Self(data).keys_.StopRepeat();
  }
  static void Key(void* data, wl_keyboard* /*keyboard*/, std::uint32_t serial, std::uint32_t /*time*/,
                  std::uint32_t key, std::uint32_t state) {
    WaylandInput& self = Self(data);
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    // Requests such as setting the selection must quote the serial of an input event, so the
    // latest press is remembered here; a release leaves it alone.
    if (down) self.serial_ = serial;
    // Called before the window check, so that keys_ hears of each press and release even while no
    // window has the keyboard. The time passed must come from the same clock as the one given to
    // DueRepeat.
    const auto translated = down ? self.keys_.Press(key, WaylandClock::Now()) : self.keys_.Release(key);
    if (!translated || self.keyboardWindow_ == 0) return;
    self.events_.Push({.kind = down ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp,
                       .Window = self.keyboardWindow_,
                       .Key = translated->Code,
                       .Shift = translated->Shift});
  }
  static void Modifiers(void* data, wl_keyboard* /*keyboard*/, std::uint32_t /*serial*/,
                        std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                        std::uint32_t group) {
    Self(data).keys_.SetModifiers(depressed, latched, locked, group);
  }
  static void RepeatInfo(void* data, wl_keyboard* /*keyboard*/, std::int32_t rate, std::int32_t delay) {
    Self(data).keys_.SetRepeat(rate, delay);
  }
  static constexpr wl_keyboard_listener kKeyboard{.keymap = Keymap,
                                                  .enter = Enter,
                                                  .leave = Leave,
                                                  .key = Key,
                                                  .modifiers = Modifiers,
                                                  .repeat_info = RepeatInfo};
};

void WaylandInput::KeyboardListeners::Enter(void* data, wl_keyboard* /*keyboard*/, std::uint32_t serial,
                                            wl_surface* surface, wl_array* /*keys*/) {
  WaylandInput& self = Self(data);
  WaylandWindow* window = self.windows_.FindSurface(surface);
  // A surface of the game's that is none of its windows is part of a frame
  // libdecor draws: a compositor may give the keyboard to it (weston 10
  // does, for a click on a title bar). Keys then go to the newest window,
  // the one that takes input while a box is open over the others.
  if (window == nullptr && surface != nullptr && self.framedByLibdecor_) window = self.windows_.Newest();
  // A null or unknown surface clears the target, and keys are dropped until the next enter.
  self.keyboardWindow_ = window != nullptr ? window->Id : 0;
  self.serial_ = serial;
  if (window != nullptr) self.events_.Push({.kind = RawEvent::Kind::Activate, .Window = window->Id});
}

struct WaylandInput::PointerListeners {
  static WaylandInput& Self(void* data) { return *static_cast<WaylandInput*>(data); }

  static void Enter(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, wl_surface* surface,
                    wl_fixed_t x, wl_fixed_t y) {
    WaylandInput& self = Self(data);
    const WaylandWindow* window = self.windows_.FindSurface(surface);
    // Set before PointAt, which scales by the factor of the window the pointer is now in; the
    // other way round the first position would use the previous window's factor.
    self.pointerWindow_ = window != nullptr ? window->Id : 0;
    self.PointAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void Leave(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, wl_surface* /*surface*/) {
    // QueuePointer and Axis drop what they get from here until an enter names a window again.
    Self(data).pointerWindow_ = 0;
  }
  static void Motion(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, wl_fixed_t x,
                     wl_fixed_t y) {
    WaylandInput& self = Self(data);
    // Done even when no move is queued, because the next button press takes its position from
    // here.
    self.PointAt(wl_fixed_to_double(x), wl_fixed_to_double(y));
    // Moves matter only while the left button is held (dragging a scroll
    // bar's thumb); others would only wake the loop.
    if (self.leftHeld_) self.QueuePointer({.kind = RawEvent::Kind::MouseMove});
  }
  static void Button(void* data, wl_pointer* /*pointer*/, std::uint32_t serial, std::uint32_t /*time*/,
                     std::uint32_t button, std::uint32_t state);
  static void Axis(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t axis,
                   wl_fixed_t value);
  // The scroll gesture has ended, so its unfinished part of a notch is dropped and cannot add to
  // the next one.
  static void AxisStop(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/, std::uint32_t /*axis*/) {
    Self(data).wheel_ = 0;
  }
  // The null last entry is not reached: that event came with version 8 of the seat, and the
  // connection binds at most 5. Raising that limit means adding handlers here first.
  static constexpr wl_pointer_listener kPointer{.enter = Enter,
                                                .leave = Leave,
                                                .motion = Motion,
                                                .button = Button,
                                                .axis = Axis,
                                                .frame = PointerFrame,
                                                .axis_source = AxisSource,
                                                .axis_stop = AxisStop,
                                                .axis_discrete = AxisDiscrete,
                                                .axis_value120 = nullptr};
};

void WaylandInput::PointerListeners::Axis(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                                          std::uint32_t axis, wl_fixed_t value) {
  WaylandInput& self = Self(data);
  if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL || self.pointerWindow_ == 0) return;
  // Positive values turn towards the user; the toolkit counts notches away.
  self.wheel_ -= wl_fixed_to_double(value) / kAxisPerNotch;
  // Touchpads send fractions of a notch, so they add up until a whole one is reached. A value of
  // 15 makes wheel_ -1.5, queues Y = -1 and leaves -0.5; a further 5 brings it to -1 and queues
  // another. Truncating towards zero treats both directions alike, where rounding down would turn
  // the slightest move towards the user into a notch.
  const auto notches = static_cast<int>(std::trunc(self.wheel_));
  if (notches == 0) return;
  self.wheel_ -= notches;
  self.events_.Push({.kind = RawEvent::Kind::MouseWheel, .Window = self.pointerWindow_, .Y = notches});
}

void WaylandInput::PointerListeners::Button(void* data, wl_pointer* /*pointer*/, std::uint32_t serial,
                                            std::uint32_t /*time*/, std::uint32_t button,
                                            std::uint32_t state) {
  WaylandInput& self = Self(data);
  const auto which = ButtonFromEvdev(button);
  const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
  if (down) self.serial_ = serial;
  // Follows the button even when the pointer is over no window and QueuePointer drops the event,
  // so Motion does not go on reporting a drag after the release. An unknown button compares
  // unequal to Left and leaves it unchanged.
  if (which == MouseButton::Left) self.leftHeld_ = down;
  if (!which) return;
  // The compositor keeps the pointer's events for the window pressed until
  // every button is up: the toolkit's capture holds without asking.
  self.QueuePointer({.kind = down ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp,
                     .Button = *which,
                     .Time = WaylandClock::Now()});
}

// Each event gives the full set of capabilities, not a change, so it is compared with the devices
// already held. A seat reporting the pointer twice keeps its one wl_pointer, and one that loses it
// and regains it gets a new one.
void WaylandInput::SeatListeners::Capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
  WaylandInput& self = *static_cast<WaylandInput*>(data);
  const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (keyboard && self.keyboard_ == nullptr) {
    self.keyboard_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(self.keyboard_, &KeyboardListeners::kKeyboard, data);
  } else if (!keyboard && self.keyboard_ != nullptr) {
    wl_keyboard_destroy(self.keyboard_);
    self.keyboard_ = nullptr;
    // With the keyboard gone no release will arrive to end the repeat.
    self.keys_.StopRepeat();
  }
  if (pointer && self.pointer_ == nullptr) {
    self.pointer_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(self.pointer_, &PointerListeners::kPointer, data);
  } else if (!pointer && self.pointer_ != nullptr) {
    wl_pointer_destroy(self.pointer_);
    self.pointer_ = nullptr;
  }
}

WaylandInput::WaylandInput(WaylandWindows& windows, WaylandEventQueue& events)
    : windows_(windows), events_(events) {}

// Has to run before the connection is closed, since both devices belong to its display. The seat
// is not destroyed here, as the connection owns it.
WaylandInput::~WaylandInput() {
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
}

// The seat keeps this object's address as listener data, so the object must outlive the
// dispatching of the seat's events.
void WaylandInput::Listen(wl_seat* seat) { wl_seat_add_listener(seat, &SeatListeners::kSeat, this); }

// To be called when a window goes, so that later keys, repeats and pointer events do not carry its
// id. Other windows' focus is left as it is.
void WaylandInput::Forget(WindowId window) {
  if (keyboardWindow_ == window) {
    keyboardWindow_ = 0;
    keys_.StopRepeat();
  }
  if (pointerWindow_ == window) pointerWindow_ = 0;
}

void WaylandInput::PointAt(double x, double y) {
  const int factor = windows_.FactorOf(pointerWindow_);
  // Surface coordinates times the window's factor: at factor 2, x = 10.7 gives 21.4 and so 21.
  // Rounding down rather than towards zero matters in a drag beyond the left or top edge, where
  // -0.3 gives -0.6 and so -1, still outside, instead of 0.
  pointerAt_ = {static_cast<int>(std::floor(x * factor)), static_cast<int>(std::floor(y * factor))};
}

// Fills in the window and the last known position, so callers set only the kind and what is
// particular to it.
void WaylandInput::QueuePointer(RawEvent event) {
  if (pointerWindow_ == 0) return;
  event.Window = pointerWindow_;
  event.X = pointerAt_.X;
  event.Y = pointerAt_.Y;
  events_.Push(event);
}

std::optional<RawEvent> WaylandInput::DueRepeat(Millis now) {
  // Checked first, so that without a target window keys_ is not asked and no repeat is used up.
  if (keyboardWindow_ == 0) return std::nullopt;
  const auto key = keys_.DueRepeat(now);
  if (!key) return std::nullopt;
  // Every repeat is a key-down of its own.
  return RawEvent{
      .kind = RawEvent::Kind::KeyDown, .Window = keyboardWindow_, .Key = key->Code, .Shift = key->Shift};
}

// Applies the same window test as DueRepeat, so that a wait is not cut short for a repeat that
// would then not be delivered. An empty result means there is no repeat to wait for.
std::optional<Millis> WaylandInput::NextRepeat() const {
  return keyboardWindow_ != 0 ? keys_.NextRepeat() : std::nullopt;
}
