/*
 * Builds a queue of scripted input: each scripting method fills in one raw event or check and
 * passes it to Push, which gives it the time gathered by Wait and appends it. HeadlessWait reads
 * the queue from the front with Next and Take, and sets the event's time and, for items marked
 * toFocused, its window.
 */
#include "toolkit/headless/HeadlessInput.h"

#include <utility>

HeadlessInput& HeadlessInput::Push(Item item) {
  // The gathered delay is used up by one item: Wait(100), KeyDown, KeyUp gives delays of 100 and
  // 0, so the key-up is due as soon as the key-down is taken.
  item.delay = pendingDelay_;
  pendingDelay_ = Millis{0};
  script_.push_back(std::move(item));
  return *this;
}

// The script must not be empty here; callers look with Next first.
HeadlessInput::Item HeadlessInput::Take() {
  Item item = std::move(script_.front());
  script_.pop_front();
  return item;
}

HeadlessInput& HeadlessInput::Wait(Millis ms) {
  // Waits add up: Wait(100).Wait(50) delays the next item by 150.
  pendingDelay_ += ms;
  return *this;
}

HeadlessInput& HeadlessInput::KeyDown(Word key, TShiftState shift) {
  // No window is set, because the focus may still change before the script gets here.
  RawEvent e{.kind = RawEvent::Kind::KeyDown, .Key = key, .Shift = shift};
  return Push({.event = e, .toFocused = true});
}

HeadlessInput& HeadlessInput::KeyUp(Word key, TShiftState shift) {
  RawEvent e{.kind = RawEvent::Kind::KeyUp, .Key = key, .Shift = shift};
  return Push({.event = e, .toFocused = true});
}

HeadlessInput& HeadlessInput::Press(int x, int y, MouseButton button, int clicks, WindowId window) {
  RawEvent e{.kind = RawEvent::Kind::MouseDown,
             .Window = window,
             .Button = button,
             .X = x,
             .Y = y,
             .Clicks = clicks};
  return Push({.event = e});
}

HeadlessInput& HeadlessInput::Release(int x, int y, MouseButton button, WindowId window) {
  RawEvent e{.kind = RawEvent::Kind::MouseUp, .Window = window, .Button = button, .X = x, .Y = y};
  return Push({.event = e});
}

HeadlessInput& HeadlessInput::MoveMouse(int x, int y, WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::MouseMove, .Window = window, .X = x, .Y = y}});
}

HeadlessInput& HeadlessInput::Wheel(int notches, WindowId window) {
  // The notches travel in the event's Y field.
  return Push({.event = RawEvent{.kind = RawEvent::Kind::MouseWheel, .Window = window, .Y = notches}});
}

HeadlessInput& HeadlessInput::Resize(int width, int height, WindowId window) {
  return Push({.event = RawEvent{
                   .kind = RawEvent::Kind::Resize, .Window = window, .Width = width, .Height = height}});
}

HeadlessInput& HeadlessInput::Rescale(int scale, WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::Rescale, .Window = window, .Scale = scale}});
}

HeadlessInput& HeadlessInput::CloseBox(std::optional<WindowId> window) {
  // The 0 never arrives: without a given window, toFocused has the wait put in the focused window,
  // or window 1 if none has the focus.
  RawEvent e{.kind = RawEvent::Kind::CloseRequest, .Window = window.value_or(0)};
  return Push({.event = e, .toFocused = !window});
}

HeadlessInput& HeadlessInput::Activate(std::optional<WindowId> window) {
  RawEvent e{.kind = RawEvent::Kind::Activate, .Window = window.value_or(1)};
  return Push({.event = e});
}

HeadlessInput& HeadlessInput::DestroyedByOthers(WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::Destroyed, .Window = window}});
}

HeadlessInput& HeadlessInput::Signal() { return Push({.event = RawEvent{.kind = RawEvent::Kind::Quit}}); }

HeadlessInput& HeadlessInput::Then(std::function<void()> check) { return Push({.check = std::move(check)}); }
