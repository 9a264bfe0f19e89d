// The Wayland window system: the connection, its windows and what they are
// made of, put together; windows made, shown and destroyed, their pixels
// presented.
#include "toolkit/wayland/WaylandWindowSystem.h"

#include <libdecor.h>
#include <wayland-client.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <utility>

#include "toolkit/base/Scaling.h"
#include "toolkit/freetype/BuiltInFont.h"
#include "toolkit/wayland/WaylandClock.h"

namespace {

// The process's signal pipe, checked before the connection is made.
SignalPipe& CheckedEndSignals() {
  SignalPipe& signals = EndSignals();
  signals.Check();
  return signals;
}

}  // namespace

WaylandWindowSystem::WaylandWindowSystem(std::string appId)
    : signals_(CheckedEndSignals()),
      appId_(std::move(appId)),
      outputs_([this](const wl_output* output) { scale_.OutputChanged(output); },
               [this](const wl_output* output) { scale_.OutputGone(output); }),
      input_(windows_, events_),
      scale_(connection_, windows_, outputs_, events_),
      toplevels_(connection_, windows_, events_, [this](WaylandWindow& window) { Configured(window); }),
      frames_(windows_, events_, [this](WaylandWindow& window) { Configured(window); }),
      wait_(connection_, events_, input_, signals_) {
  connection_.ListenToGlobals(
      {.Seat = [this](wl_seat* seat) { input_.Listen(seat); },
       .Output = [this](wl_output* output, std::uint32_t name) { outputs_.Add(output, name); },
       .Removed = [this](std::uint32_t name) { outputs_.Remove(name); },
       .Announced =
           [this] {
             // The seat may come before or after the data device manager.
             const WaylandConnection::Globals& bound = connection_.Bound();
             if (bound.Seat != nullptr && bound.DataDevices != nullptr)
               clipboard_.Attach(bound.DataDevices, bound.Seat);
           }});
  // The globals, then what the seat and the outputs say about themselves.
  connection_.Roundtrip();
  connection_.CheckGlobals();
  connection_.Roundtrip();
  // Windows are drawn at the largest output scale, as the desktop's density.
  windows_.SetDesktopScale(outputs_.LargestScale());
  // Where the compositor draws no frames, libdecor does.
  if (connection_.Bound().Decorations == nullptr) frames_.Start(connection_.Display());
  input_.SetFramedByLibdecor(frames_.Drawn());
}

WaylandWindowSystem::~WaylandWindowSystem() {
  while (!windows_.Empty()) WaylandWindowSystem::DestroyWindow(windows_.First());
}

std::unique_ptr<TextRenderer> WaylandWindowSystem::CreateTextRenderer() { return CreateBuiltInFontText(); }

WindowId WaylandWindowSystem::CreateWindow(const WindowOptions& options) {
  const int scale = windows_.DesktopScale();
  auto window = std::make_unique<WaylandWindow>();
  window->Id = windows_.NewId();
  window->Resizable = options.Resizable;
  // Whole units of the compositor's, made at the desktop's scale.
  window->Size = {Logical(std::max(1, options.ClientWidth)), Logical(std::max(1, options.ClientHeight))};
  // A window nothing can be drawn into is an error, never an invisible program.
  window->Buffers = std::make_unique<WaylandBuffers>(connection_.Bound().Shm,
                                                     TPoint{window->Size.X * scale, window->Size.Y * scale});
  window->Surface = wl_compositor_create_surface(connection_.Bound().Compositor);
  const WaylandWindow* owner = options.ModalFor ? windows_.Find(*options.ModalFor) : nullptr;
  scale_.Watch(*window, owner);
  if (frames_.Drawn()) frames_.Make(*window, options, owner, appId_);
  else toplevels_.Make(*window, options, owner, appId_);
  const WindowId id = window->Id;
  windows_.Add(std::move(window));
  return id;
}

void WaylandWindowSystem::DestroyWindow(WindowId id) {
  WaylandWindow* window = windows_.Find(id);
  if (window == nullptr) return;
  if (window->Frame != nullptr) libdecor_frame_unref(window->Frame);
  if (window->Decoration != nullptr) zxdg_toplevel_decoration_v1_destroy(window->Decoration);
  scale_.Forget(*window);
  if (window->Toplevel != nullptr) xdg_toplevel_destroy(window->Toplevel);
  if (window->XdgSurface != nullptr) xdg_surface_destroy(window->XdgSurface);
  wl_surface_destroy(window->Surface);
  input_.Forget(id);
  windows_.Erase(id);
  // Its events still waiting have nowhere to go.
  events_.DropWindow(id);
  wl_display_flush(connection_.Display());
}

void WaylandWindowSystem::ShowWindow(WindowId id) {
  WaylandWindow* window = windows_.Find(id);
  if (window == nullptr || window->Shown) return;
  window->Shown = true;
  // A commit without a buffer asks the compositor for the first configure;
  // the window appears with the first buffer after it.
  if (window->Frame != nullptr) libdecor_frame_map(window->Frame);
  else wl_surface_commit(window->Surface);
  wl_display_flush(connection_.Display());
}

// Wayland leaves the focus to the compositor: it gives the new box the focus
// and gives it back to the game window when the box goes.
void WaylandWindowSystem::FocusWindow(WindowId /*id*/) {}

void WaylandWindowSystem::Configured(WaylandWindow& window) {
  const bool first = !window.Configured;
  window.Configured = true;
  // The focus comes with the keyboard: where the compositor has none to give
  // (a seat without one, or no seat, as on a headless one) a window counts
  // as activated once it is shown, as it would be on a desktop.
  if (first && !input_.HasKeyboard()) events_.Push({.kind = RawEvent::Kind::Activate, .Window = window.Id});
  if (window.Resizable && window.Asked.X > 0 && window.Asked.Y > 0) {
    if (window.Asked.X != window.Size.X || window.Asked.Y != window.Size.Y) {
      window.Size = window.Asked;
      events_.Push({.kind = RawEvent::Kind::Resize,
                    .Window = window.Id,
                    .Width = window.Size.X * window.Factor,
                    .Height = window.Size.Y * window.Factor});
    }
  }
  if (first && window.Waiting != nullptr) {
    const TRect all{0, 0, window.WaitingSize.X, window.WaitingSize.Y};
    Show(window, std::exchange(window.Waiting, nullptr), std::span(&all, 1));
  } else if (!first) {
    // The answer takes effect with the next commit.
    wl_surface_commit(window.Surface);
  }
}

void WaylandWindowSystem::Present(WindowId id, const Framebuffer& pixels, std::span<const TRect> rects) {
  WaylandWindow* window = windows_.Find(id);
  if (window == nullptr) return;
  wl_buffer* buffer = window->Buffers->Prepare(pixels, rects);
  if (buffer == nullptr) return;
  scale_.ShowAtScale(*window, pixels);
  // Before the first configure nothing may be attached: the buffer waits.
  if (!window->Configured) {
    window->Waiting = buffer;
    window->WaitingSize = {pixels.DeviceWidth(), pixels.DeviceHeight()};
    return;
  }
  Show(*window, buffer, rects);
}

void WaylandWindowSystem::Show(WaylandWindow& window, wl_buffer* buffer, std::span<const TRect> rects) {
  wl_surface_attach(window.Surface, buffer, 0, 0);
  for (const TRect& r : rects)
    wl_surface_damage_buffer(window.Surface, static_cast<std::int32_t>(r.Left),
                             static_cast<std::int32_t>(r.Top), static_cast<std::int32_t>(r.Right - r.Left),
                             static_cast<std::int32_t>(r.Bottom - r.Top));
  wl_surface_commit(window.Surface);
  window.Buffers->Attached(buffer);
  // Sent at once: the loop may sleep next.
  wl_display_flush(connection_.Display());
}

void WaylandWindowSystem::SetClipboardText(const std::string& text) {
  clipboard_.Offer(text, input_.Serial());
  wl_display_flush(connection_.Display());
}

TPoint WaylandWindowSystem::ScreenSize() const {
  // The first output's size in the compositor's units, in device pixels.
  const TPoint units = outputs_.FirstSize();
  return {units.X * windows_.DesktopScale(), units.Y * windows_.DesktopScale()};
}

int WaylandWindowSystem::PixelsPerInch() const { return kLayoutPixelsPerInch * windows_.DesktopScale(); }

Millis WaylandWindowSystem::Now() const { return WaylandClock::Now(); }

std::optional<RawEvent> WaylandWindowSystem::WaitEvent(std::optional<Millis> deadline) {
  std::optional<RawEvent> event = wait_.Next(deadline);
  if (event) scale_.Taken(*event);
  return event;
}
