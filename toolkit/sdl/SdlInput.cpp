// SDL's events as raw events: keys, mouse buttons, drags, the wheel and what
// happens to windows.
#include "toolkit/sdl/SdlInput.h"

#include <cstdint>

#include "toolkit/sdl/SdlKeys.h"
#include "toolkit/sdl/SdlX11Handle.h"
#include "toolkit/x11/X11KeyRelease.h"
#include "toolkit/x11/X11WindowGone.h"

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

void SdlInput::Start() { SDL_SetEventFilter(Collect, this); }

void SdlInput::ReceiveX11Events() { SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE); }

int SdlInput::Collect(void* self, SDL_Event* event) {
  auto& input = *static_cast<SdlInput*>(self);
  // X's own events, looked at now: their message lasts only for this call.
  if (event->type == SDL_SYSWMEVENT) {
    input.CollectDestroyed(*event->syswm.msg);
    return 0;
  }
  if (!input.collecting_) return 1;
  input.events_.push_back(*event);
  return 0;  // SDL's own queue stays empty
}

void SdlInput::CollectDestroyed(const SDL_SysWMmsg& message) {
  // SDL selects StructureNotifyMask on its windows, so the server reports
  // their destruction; SDL itself does nothing with the report.
  const _XEvent* event = SdlX11Handle::EventOf(message);
  if (event == nullptr) return;
  const std::optional<unsigned long> destroyed = X11DestroyedWindow(*event);
  if (!destroyed) return;
  for (const auto& [id, window] : windows_.All()) {
    if (window.Gone) continue;
    const std::optional<X11Handle> x = SdlX11Handle::Of(window.Sdl);
    if (!x || x->window != *destroyed) continue;
    // Gone at once: the events read with the notice (the focus going back to
    // the main window, say) must not lead to requests on it.
    windows_.MarkGone(id);
    events_.emplace_back(WindowGone{id});
  }
}

std::optional<RawEvent> SdlInput::Next() {
  while (!events_.empty()) {
    const auto e = events_.front();
    events_.pop_front();
    const auto* gone = std::get_if<WindowGone>(&e);
    if (auto event = gone != nullptr ? DestroyedEvent(gone->Window) : Translate(std::get<SDL_Event>(e)))
      return event;
  }
  return std::nullopt;
}

std::optional<RawEvent> SdlInput::DestroyedEvent(WindowId id) const {
  // Nothing once the toolkit has destroyed the window itself.
  if (!windows_.Contains(id)) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::Destroyed, .Window = id};
}

std::optional<RawEvent> SdlInput::Translate(const SDL_Event& e) const {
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
std::optional<RawEvent> SdlInput::TranslateKey(const SDL_KeyboardEvent& e) const {
  const auto window = windows_.FromSdl(e.windowID);
  auto key = SdlKeys::VirtualKey(e.keysym.sym, e.keysym.scancode);
  if (!window || !key) return std::nullopt;
  if ((e.keysym.mod & KMOD_NUM) == 0) key = SdlKeys::KeypadWithoutNumLock(*key);
  return RawEvent{.kind = e.type == SDL_KEYDOWN ? RawEvent::Kind::KeyDown : RawEvent::Kind::KeyUp,
                  .Window = *window,
                  .Key = *key,
                  .Shift = ShiftFromSdl(e.keysym.mod)};
}

// SDL's own count of presses ignores which window was clicked: the toolkit
// counts them.
std::optional<RawEvent> SdlInput::TranslateButton(const SDL_MouseButtonEvent& e) const {
  const auto window = windows_.FromSdl(e.windowID);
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
std::optional<RawEvent> SdlInput::TranslateMotion(const SDL_MouseMotionEvent& e) const {
  const auto window = windows_.FromSdl(e.windowID);
  if (!window || (e.state & SDL_BUTTON_LMASK) == 0) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::MouseMove, .Window = *window, .X = e.x, .Y = e.y};
}

std::optional<RawEvent> SdlInput::TranslateWheel(const SDL_MouseWheelEvent& e) const {
  const auto window = windows_.FromSdl(e.windowID);
  const int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  if (!window || notches == 0) return std::nullopt;
  return RawEvent{.kind = RawEvent::Kind::MouseWheel, .Window = *window, .Y = notches};
}

std::optional<RawEvent> SdlInput::TranslateWindowEvent(const SDL_WindowEvent& e) const {
  const auto window = windows_.FromSdl(e.windowID);
  if (!window) return std::nullopt;
  using Kind = RawEvent::Kind;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: return RawEvent{.kind = Kind::CloseRequest, .Window = *window};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // The input method has just put its key filter in front again.
      if (const std::optional<X11Handle> x = SdlX11Handle::Of(windows_.Find(*window))) SkipKeyReleaseScan(*x);
      return RawEvent{.kind = Kind::Activate, .Window = *window};
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return RawEvent{.kind = Kind::Resize, .Window = *window, .Width = e.data1, .Height = e.data2};
    case SDL_WINDOWEVENT_EXPOSED: return RawEvent{.kind = Kind::Expose, .Window = *window};
    default: return std::nullopt;
  }
}
