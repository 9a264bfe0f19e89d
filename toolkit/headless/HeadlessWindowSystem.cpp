#include "toolkit/headless/HeadlessWindowSystem.h"

#include <algorithm>

#include "toolkit/freetype/BuiltInFont.h"

std::unique_ptr<TextRenderer> HeadlessWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

HeadlessWindowSystem& HeadlessWindowSystem::Push(Item item) {
  item.delay = pendingDelay_;
  pendingDelay_ = Millis{0};
  script_.push_back(std::move(item));
  return *this;
}

HeadlessWindowSystem& HeadlessWindowSystem::Wait(Millis ms) {
  pendingDelay_ += ms;
  return *this;
}

HeadlessWindowSystem& HeadlessWindowSystem::KeyDown(Word key, TShiftState shift) {
  RawEvent e{.kind = RawEvent::Kind::KeyDown, .Key = key, .Shift = shift};
  return Push({.event = e, .toFocused = true});
}

HeadlessWindowSystem& HeadlessWindowSystem::KeyUp(Word key, TShiftState shift) {
  RawEvent e{.kind = RawEvent::Kind::KeyUp, .Key = key, .Shift = shift};
  return Push({.event = e, .toFocused = true});
}

HeadlessWindowSystem& HeadlessWindowSystem::Press(int x, int y, MouseButton button, int clicks,
                                                  WindowId window) {
  RawEvent e{.kind = RawEvent::Kind::MouseDown,
             .Window = window,
             .Button = button,
             .X = x,
             .Y = y,
             .Clicks = clicks};
  return Push({.event = e});
}

HeadlessWindowSystem& HeadlessWindowSystem::Release(int x, int y, MouseButton button, WindowId window) {
  RawEvent e{.kind = RawEvent::Kind::MouseUp, .Window = window, .Button = button, .X = x, .Y = y};
  return Push({.event = e});
}

HeadlessWindowSystem& HeadlessWindowSystem::MoveMouse(int x, int y, WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::MouseMove, .Window = window, .X = x, .Y = y}});
}

HeadlessWindowSystem& HeadlessWindowSystem::Wheel(int notches, WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::MouseWheel, .Window = window, .Y = notches}});
}

HeadlessWindowSystem& HeadlessWindowSystem::Resize(int width, int height, WindowId window) {
  return Push({.event = RawEvent{
                   .kind = RawEvent::Kind::Resize, .Window = window, .Width = width, .Height = height}});
}

HeadlessWindowSystem& HeadlessWindowSystem::Rescale(int scale, WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::Rescale, .Window = window, .Scale = scale}});
}

HeadlessWindowSystem& HeadlessWindowSystem::CloseBox(std::optional<WindowId> window) {
  RawEvent e{.kind = RawEvent::Kind::CloseRequest, .Window = window.value_or(0)};
  return Push({.event = e, .toFocused = !window});
}

HeadlessWindowSystem& HeadlessWindowSystem::Activate(std::optional<WindowId> window) {
  RawEvent e{.kind = RawEvent::Kind::Activate, .Window = window.value_or(1)};
  return Push({.event = e});
}

HeadlessWindowSystem& HeadlessWindowSystem::DestroyedByOthers(WindowId window) {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::Destroyed, .Window = window}});
}

HeadlessWindowSystem& HeadlessWindowSystem::Signal() {
  return Push({.event = RawEvent{.kind = RawEvent::Kind::Quit}});
}

HeadlessWindowSystem& HeadlessWindowSystem::Then(std::function<void()> check) {
  return Push({.check = std::move(check)});
}

WindowId HeadlessWindowSystem::CreateWindow(const WindowOptions& options) {
  const WindowId id = nextId_++;
  windows_[id] = Window{.Options = options};
  return id;
}

std::optional<TPoint> HeadlessWindowSystem::ClientSize(WindowId id) const {
  const WindowOptions& options = windows_.at(id).Options;
  if (!frame_ || options.OuterWidth <= 0 || options.OuterHeight <= 0) return std::nullopt;
  return TPoint{std::max(0, options.OuterWidth - frame_->X), std::max(0, options.OuterHeight - frame_->Y)};
}

void HeadlessWindowSystem::DestroyWindow(WindowId id) {
  windows_.erase(id);
  memory_.erase(id);
  if (focused_ == id) focused_.reset();
  if (captured_ == id) captured_.reset();
}

void HeadlessWindowSystem::ShowWindow(WindowId id) { windows_.at(id).Shown = true; }

void HeadlessWindowSystem::FocusWindow(WindowId id) {
  if (focused_ == id || !windows_.contains(id)) return;
  focused_ = id;
  pending_.push_back(RawEvent{.kind = RawEvent::Kind::Activate, .Window = id});
}

namespace {
constexpr std::size_t kSpareColumns = 3;
constexpr TColor kSpareColor = 0x00C0FFEE;
}  // namespace

std::optional<PixelMemory> HeadlessWindowSystem::WindowPixels(WindowId id, TPoint size) {
  const std::size_t pitch = static_cast<std::size_t>(size.X) + kSpareColumns;
  std::vector<TColor>& memory = memory_[id];
  memory.assign(pitch * static_cast<std::size_t>(size.Y), kSpareColor);
  return PixelMemory{memory.data(), pitch};
}

void HeadlessWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  Window& w = windows_.at(id);
  const auto memory = memory_.find(id);
  if (memory != memory_.end() && pixels.DeviceHeight() > 0 && pixels.Row(0) == memory->second.data()) {
    for (int y = 0; y < pixels.DeviceHeight(); ++y) {
      const TColor* spare = pixels.Row(y) + pixels.DeviceWidth();
      if (std::any_of(spare, spare + kSpareColumns, [](TColor c) { return c != kSpareColor; }))
        throw DrawnPastRowEnd{id, y};
    }
  }
  w.Pixels = pixels;
  ++w.Presents;
  for (const TRect& r : rects) w.PresentedPixels += (r.Right - r.Left) * (r.Bottom - r.Top);
}

void HeadlessWindowSystem::CaptureMouse(WindowId id, bool on) {
  if (on) captured_ = id;
  else if (captured_ == id) captured_.reset();
}

std::optional<RawEvent> HeadlessWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  const bool poll = deadline && *deadline <= now_;
  for (;;) {
    if (!pending_.empty()) {
      RawEvent e = pending_.front();
      pending_.pop_front();
      return e;
    }
    if (script_.empty()) {
      if (poll) return std::nullopt;
      throw ScriptEnded{};
    }
    const Millis due = base_ + script_.front().delay;
    // Input due at the very moment a timer deadline was reached waits until
    // the loop has served that deadline.
    const bool held = poll && heldAt_ == now_;
    if (due <= now_ && !held) {
      // Checks wait until the loop has nothing else to do: painted and ticked.
      if (poll && script_.front().check) return std::nullopt;
      Item item = std::move(script_.front());
      script_.pop_front();
      base_ = now_;
      if (item.check) {
        item.check();
        continue;
      }
      if (!item.event) continue;
      RawEvent e = *item.event;
      if (item.toFocused) e.Window = focused_.value_or(1);
      e.Time = now_;
      return e;
    }
    if (poll) return std::nullopt;
    if (deadline && *deadline <= due) {
      now_ = std::max(now_, *deadline);
      heldAt_ = now_;
      return std::nullopt;
    }
    now_ = due;
    heldAt_.reset();
  }
}
