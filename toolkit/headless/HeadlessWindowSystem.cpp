/*
 * Keeps windows as map entries that record what the toolkit did to them, so tests can read it
 * back. WindowPixels hands out memory with marked spare columns, and Present later looks for marks
 * that were overwritten. Focus changes are queued as events, which WaitEvent delivers ahead of the
 * script.
 */
#include "toolkit/headless/HeadlessWindowSystem.h"

#include <algorithm>

#include "toolkit/freetype/BuiltInFont.h"

std::unique_ptr<TextRenderer> HeadlessWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

WindowId HeadlessWindowSystem::CreateWindow(const WindowOptions& options) {
  const WindowId id = nextId_++;
  windows_[id] = Window{.Options = options};
  return id;
}

std::optional<TPoint> HeadlessWindowSystem::ClientSize(WindowId id) const {
  const WindowOptions& options = windows_.at(id).Options;
  // Without FrameWindows or a full outer size there is no size to report. With a frame of 6 by 28,
  // an outer 300 by 200 gives a client area of 294 by 172.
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
  // Focusing the focused window again raises no second Activate.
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
  // Refills all rows, so pixels from an earlier call are gone and its pointer may no longer be
  // valid.
  memory.assign(pitch * static_cast<std::size_t>(size.Y), kSpareColor);
  return PixelMemory{memory.data(), pitch};
}

void HeadlessWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  Window& w = windows_.at(id);
  const auto memory = memory_.find(id);
  // Only a framebuffer that starts at the memory handed out has spare columns to check.
  if (memory != memory_.end() && pixels.DeviceHeight() > 0 && pixels.Row(0) == memory->second.data()) {
    for (int y = 0; y < pixels.DeviceHeight(); ++y) {
      const TColor* spare = pixels.Row(y) + pixels.DeviceWidth();
      if (std::any_of(spare, spare + kSpareColumns, [](TColor c) { return c != kSpareColor; }))
        throw DrawnPastRowEnd{id, y};
    }
  }
  w.Pixels = pixels;
  ++w.Presents;
  // Overlapping rectangles count their shared pixels more than once.
  for (const TRect& r : rects) w.PresentedPixels += (r.Right - r.Left) * (r.Bottom - r.Top);
}

void HeadlessWindowSystem::CaptureMouse(WindowId id, bool on) {
  if (on) captured_ = id;
  else if (captured_ == id) captured_.reset();
}

std::optional<RawEvent> HeadlessWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  return wait_.Next(deadline, pending_, focused_);
}
