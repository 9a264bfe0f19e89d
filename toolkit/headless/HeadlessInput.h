#pragma once
#ifndef KUNO_BACKEND_HEADLESS
#error \
    "toolkit/headless is a window-system backend: only targets linking toolkit_headless may include its headers"
#endif
// The scripted window system's input: a script of raw events, each due a
// given time after the one before it, and checks that run where the script
// reaches them.
#include <deque>
#include <functional>
#include <optional>

#include "toolkit/loop/WindowSystem.h"

class HeadlessInput {
 public:
  struct Item {
    Millis delay{0};                  // after the item before it was taken
    std::optional<RawEvent> event{};  // nothing: only time passes
    std::function<void()> check{};
    bool toFocused = false;  // goes to the window holding the focus
  };

  // Script: each item waits for the time given by Wait() before it.
  HeadlessInput& Wait(Millis ms);
  // Key-downs and key-ups go to the window holding the focus.
  HeadlessInput& KeyDown(Word key, TShiftState shift = {});
  HeadlessInput& KeyUp(Word key, TShiftState shift = {});
  // Mouse events go to the first window created (the main window) unless given.
  // `clicks` is the count of presses in a row, as a window system that counts
  // them reports it; 0 leaves the counting to the toolkit.
  HeadlessInput& Press(int x, int y, MouseButton button = MouseButton::Left, int clicks = 1,
                       WindowId window = 1);
  HeadlessInput& Release(int x, int y, MouseButton button = MouseButton::Left, WindowId window = 1);
  HeadlessInput& Click(int x, int y) { return Press(x, y).Release(x, y); }
  HeadlessInput& MoveMouse(int x, int y, WindowId window = 1);
  HeadlessInput& Wheel(int notches, WindowId window = 1);
  // The window's inside took a new size (the player resized or maximised it).
  HeadlessInput& Resize(int width, int height, WindowId window = 1);
  // The window went to a screen where it is shown at `scale` device pixels per layout pixel.
  HeadlessInput& Rescale(int scale, WindowId window = 1);
  HeadlessInput& CloseBox(std::optional<WindowId> window = std::nullopt);
  HeadlessInput& Activate(std::optional<WindowId> window = std::nullopt);
  // Another program destroyed the window.
  HeadlessInput& DestroyedByOthers(WindowId window);
  HeadlessInput& Signal();
  // Runs `check` when the script reaches it and the loop is idle: everything
  // before it has been handled, painted and presented.
  HeadlessInput& Then(std::function<void()> check);
  [[nodiscard]] bool ScriptDone() const { return script_.empty(); }

  // The next item of the script; nothing once it is over.
  [[nodiscard]] const Item* Next() const { return script_.empty() ? nullptr : &script_.front(); }
  // Takes the next item off the script.
  Item Take();

 private:
  HeadlessInput& Push(Item item);

  std::deque<Item> script_;
  Millis pendingDelay_{0};
};
