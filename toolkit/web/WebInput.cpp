/*
 * Pulls raw input from the page one item at a time and turns it into events addressed to a window.
 * Next hands out the Activate events raised by Focus before it asks the page, so a window learns
 * of its focus before it gets further keys. Input without a receiver or a known meaning is dropped
 * and the next item is tried. The focused and captured ids are shared by these steps, and Forget
 * must clear them when a window goes.
 */
#include "toolkit/web/WebInput.h"

#include <emscripten.h>

#include <array>
#include <cstdint>

#include "toolkit/web/WebKeys.h"

// Takes the page's next input into `fields` (keyCode, shift, button, x, y,
// notches, time) and `key`; returns its kind, 0 when none is queued.
EM_JS(int, PageNext, (int* fields, char* key, int keySize), {
  const e = Module.kunoPage.next();
  if (!e) return 0;
  const values = [
    e.keyCode || 0, e.shift || 0, e.button || 0, e.x || 0, e.y || 0, e.notches || 0, Math.floor(e.time || 0)
  ];
  for (let i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
  stringToUTF8(e.key || "", key, keySize);
  return e.kind;
});

namespace {

// What WebPage.js queues.
enum PageInput : int { kNone = 0, kKeyDown, kKeyUp, kPress, kRelease, kMove, kWheel, kFocus };
// Must match the number of values PageNext writes, as they go straight into an array of this size.
constexpr int kFieldCount = 7;
constexpr int kKeySize = 32;

// Numbers as in the DOM's MouseEvent.button; further buttons, such as back and forward, have no
// counterpart and their input is dropped.
std::optional<MouseButton> ButtonOf(int domButton) {
  switch (domButton) {
    case 0: return MouseButton::Left;
    case 1: return MouseButton::Middle;
    case 2: return MouseButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

void WebInput::Focus(WindowId id) {
  if (focused_ == id || !desktop_.Has(id)) return;
  focused_ = id;
  pending_.push_back(RawEvent{.kind = RawEvent::Kind::Activate, .Window = id});
}

void WebInput::Capture(WindowId id, bool on) {
  if (on) captured_ = id;
  else if (captured_ == id) captured_.reset();
}

void WebInput::Forget(WindowId id) {
  if (focused_ == id) focused_.reset();
  // A capture left on a removed window would make NextQueued ask the desktop for an id it no
  // longer has, which throws.
  if (captured_ == id) captured_.reset();
}

std::optional<RawEvent> WebInput::Next() {
  if (!pending_.empty()) {
    const RawEvent e = pending_.front();
    pending_.pop_front();
    return e;
  }
  return NextQueued();
}

std::optional<RawEvent> WebInput::NextQueued() {
  std::array<int, kFieldCount> f{};
  std::array<char, kKeySize> key{};
  // Each continue below, also those inside the switch, fetches the next item, so an empty result
  // means the page's queue has run dry.
  while (const int kind = PageNext(f.data(), key.data(), kKeySize)) {
    // The names bind by position and must keep the order of the values in PageNext.
    const auto [keyCode, shift, button, x, y, notches, time] = f;
    RawEvent e;
    e.Shift = TShiftState(static_cast<std::uint8_t>(shift));
    if (kind == kKeyDown || kind == kKeyUp) {
      const auto code = WebKeys::VirtualKey(keyCode, key.data());
      if (!code || !focused_) continue;
      e.kind = kind == kKeyDown ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp;
      e.Window = *focused_;
      e.Key = *code;
      return e;
    }
    if (kind == kFocus) {
      if (!focused_) continue;
      e.kind = RawEvent::Kind::Activate;
      e.Window = *focused_;
      return e;
    }
    // Mouse input goes to the window holding the capture, else to the one
    // under the pointer.
    const TPoint canvas{x, y};
    const std::optional<WindowId> window = captured_ ? captured_ : desktop_.WindowAt(canvas);
    if (!window) continue;
    const TPoint client = desktop_.ToClient(*window, canvas);
    e.Window = *window;
    e.X = client.X;
    e.Y = client.Y;
    switch (kind) {
      case kPress:
      case kRelease: {
        const auto mouseButton = ButtonOf(button);
        if (!mouseButton) continue;
        e.kind = kind == kPress ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp;
        e.Button = *mouseButton;
        e.Time = Millis{time};
        return e;
      }
      case kMove: e.kind = RawEvent::Kind::MouseMove; return e;
      case kWheel:
        e.kind = RawEvent::Kind::MouseWheel;
        // Replaces the pointer's client y set above: a wheel event carries its notches in Y.
        e.Y = notches;
        return e;
      default: continue;
    }
  }
  return std::nullopt;
}
