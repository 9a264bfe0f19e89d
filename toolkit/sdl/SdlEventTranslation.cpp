// The SDL window system's translation of SDL's events to raw events: keys,
// mouse buttons, drags, the wheel and what happens to windows.
#include <cstdint>
#include <optional>

#include "toolkit/sdl/KeyMap.h"
#include "toolkit/sdl/SdlWindowSystem.h"
#include "toolkit/sdl/X11KeyRelease.h"

namespace {

TShiftState ShiftFromSdl(std::uint16_t mod) {
  std::uint8_t bits = 0;
  if ((mod & KMOD_SHIFT) != 0) bits |= TShiftState::ssShift;
  if ((mod & KMOD_CTRL) != 0) bits |= TShiftState::ssCtrl;
  if ((mod & KMOD_ALT) != 0) bits |= TShiftState::ssAlt;
  return bits;
}

std::optional<MouseButton> ButtonFromSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<RawEvent> SdlWindowSystem::Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKey(e.key);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButton(e.button);
    case SDL_WINDOWEVENT: return TranslateWindowEvent(e.window);
    case SDL_QUIT: return RawEvent{.kind = RawEvent::Kind::Quit};
    case SDL_MOUSEMOTION: return TranslateMotion(e.motion);
    case SDL_MOUSEWHEEL: return TranslateWheel(e.wheel);
    default: return std::nullopt;  // text and the like
  }
}

// Every auto-repeat is a key-down of its own.
std::optional<RawEvent> SdlWindowSystem::TranslateKey(const SDL_KeyboardEvent& e) const {
  const auto window = FromSdl(e.windowID);
  auto key = VirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode);
  if (!window || !key) return std::nullopt;
  if ((e.keysym.mod & KMOD_NUM) == 0) key = KeypadWithoutNumLock(*key);
  return RawEvent{.kind = e.type == SDL_KEYDOWN ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp,
                  .Window = *window,
                  .Key = *key,
                  .Shift = ShiftFromSdl(e.keysym.mod)};
}

// SDL's own count of presses ignores which window was clicked: the toolkit
// counts them.
std::optional<RawEvent> SdlWindowSystem::TranslateButton(const SDL_MouseButtonEvent& e) const {
  const auto window = FromSdl(e.windowID);
  const auto button = ButtonFromSdl(e.button);
  if (!window || !button) return std::nullopt;
  return RawEvent{.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::MouseDown : RawEvent::Kind::MouseUp,
                  .Window = *window,
                  .Button = *button,
                  .X = e.x,
                  .Y = e.y,
                  .Time = Millis{e.timestamp}};
}

// Moves matter only while the left button is held (dragging a scroll bar's
// thumb); others would only wake the loop.
std::optional<RawEvent> SdlWindowSystem::TranslateMotion(const SDL_MouseMotionEvent& e) const {
  const auto window = FromSdl(e.windowID);
  if (!window || (e.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::MouseMove, .Window = *window, .X = e.x, .Y = e.y};
}

std::optional<RawEvent> SdlWindowSystem::TranslateWheel(const SDL_MouseWheelEvent& e) const {
  const auto window = FromSdl(e.windowID);
  const int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (!window || notches == 0) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::MouseWheel, .Window = *window, .Y = notches};
}

std::optional<RawEvent> SdlWindowSystem::TranslateWindowEvent(const SDL_WindowEvent& e) const {
  const auto window = FromSdl(e.windowID);
  if (!window) return std::nullopt;
  using Kind = RawEvent::Kind;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: return RawEvent{.kind = Kind::CloseRequest, .Window = *window};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The input method has just put its key filter in front again.
      SkipKeyReleaseScan(Find(*window));
      return RawEvent{.kind = Kind::Activate, .Window = *window};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return RawEvent{.kind = Kind::Resize, .Window = *window, .Width = e.data1, .Height = e.data2};
    case SDL_WINDOWEVENT_EXPOSED: return RawEvent{.kind = Kind::Expose, .Window = *window};
    default: return std::nullopt;
  }
}
