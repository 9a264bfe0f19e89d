#include "toolkit/wayland/WaylandWindowScale.h"

#include <wayland-client.h>
#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>

#include <algorithm>

namespace {
// The fractional scale's unit: 120 per whole factor.
constexpr std::uint32_t kFractionalUnit = 120;
}  // namespace

// What tells a window's scale: the outputs its surface enters and leaves,
// and the fractional scale the compositor prefers for it.
struct WaylandWindowScale::Listeners {
  static WaylandWindowScale& Self(void* data) { return *static_cast<WaylandWindowScale*>(data); }

  static void Enter(void* data, wl_surface* surface, wl_output* output) {
    if (WaylandWindow* window = Self(data).windows_.FindSurface(surface)) {
      if (std::find(window->Entered.begin(), window->Entered.end(), output) == window->Entered.end())
        window->Entered.push_back(output);
      Self(data).FollowOutputs(*window);
    }
  }
  static void Leave(void* data, wl_surface* surface, wl_output* output) {
    if (WaylandWindow* window = Self(data).windows_.FindSurface(surface)) {
      std::erase(window->Entered, output);
      Self(data).FollowOutputs(*window);
    }
  }
  static constexpr wl_surface_listener kSurface{.enter = Enter, .leave = Leave};

  static void PreferredScale(void* data, wp_fractional_scale_v1* fractional, std::uint32_t scale) {
    WaylandWindowScale& self = Self(data);
    const auto factor =
        static_cast<int>(std::max<std::uint32_t>(1, (scale + kFractionalUnit - 1) / kFractionalUnit));
    self.windows_.ForEach([&](WaylandWindow& window) {
      if (window.Fractional == fractional) self.SetFactor(window, factor);
    });
  }
  static constexpr wp_fractional_scale_v1_listener kFractional{.preferred_scale = PreferredScale};
};

WaylandWindowScale::WaylandWindowScale(const WaylandConnection& connection, WaylandWindows& windows,
                                       const WaylandOutputs& outputs, WaylandEventQueue& events)
    : connection_(connection), windows_(windows), outputs_(outputs), events_(events) {}

void WaylandWindowScale::Watch(WaylandWindow& window, const WaylandWindow* owner) {
  const int desktop = windows_.DesktopScale();
  const WaylandConnection::Globals& bound = connection_.Bound();
  // A box opens at the scale of the window it belongs to, the output it is
  // likely on; the outputs it enters have the last word.
  window.Factor = owner != nullptr ? owner->Factor : desktop;
  wl_surface_add_listener(window.Surface, &Listeners::kSurface, this);
  if (bound.FractionalScales != nullptr && bound.Viewporter != nullptr) {
    window.Fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(bound.FractionalScales, window.Surface);
    wp_fractional_scale_v1_add_listener(window.Fractional, &Listeners::kFractional, this);
    window.Viewport = wp_viewporter_get_viewport(bound.Viewporter, window.Surface);
  } else {
    window.BufferScale = desktop;
    wl_surface_set_buffer_scale(window.Surface, desktop);
  }
  // The loop made the window at the desktop's scale.
  window.LoopFactor = desktop;
  if (window.Factor != desktop) SetFactor(window, window.Factor);
}

void WaylandWindowScale::Forget(WaylandWindow& window) {
  if (window.Fractional != nullptr) wp_fractional_scale_v1_destroy(window.Fractional);
  if (window.Viewport != nullptr) wp_viewport_destroy(window.Viewport);
  window.Fractional = nullptr;
  window.Viewport = nullptr;
}

void WaylandWindowScale::SetFactor(WaylandWindow& window, int factor) {
  window.Factor = factor;
  // Only the last of the factors the loop has not yet taken counts (a
  // compositor may tell a new window its default scale, then its output's).
  events_.DropRescales(window.Id);
  if (factor != window.LoopFactor)
    events_.Push({.kind = RawEvent::Kind::Rescale, .Window = window.Id, .Scale = factor});
}

void WaylandWindowScale::FollowOutputs(WaylandWindow& window) {
  // The fractional scale, where there is one, says it all.
  if (window.Fractional != nullptr || window.Entered.empty()) return;
  SetFactor(window, outputs_.LargestScale(window.Entered));
}

void WaylandWindowScale::OutputChanged(const wl_output* output) {
  windows_.ForEach([&](WaylandWindow& window) {
    if (std::find(window.Entered.begin(), window.Entered.end(), output) != window.Entered.end())
      FollowOutputs(window);
  });
}

void WaylandWindowScale::OutputGone(const wl_output* output) {
  windows_.ForEach([&](WaylandWindow& window) {
    if (std::erase(window.Entered, output) > 0) FollowOutputs(window);
  });
}

void WaylandWindowScale::ShowAtScale(WaylandWindow& window, const Framebuffer& pixels) {
  // Pixels drawn before the loop heard of a new factor are shown at theirs.
  if (window.Viewport != nullptr) {
    const TPoint size{pixels.Width(), pixels.Height()};
    if (size.X == window.ShownSize.X && size.Y == window.ShownSize.Y) return;
    window.ShownSize = size;
    wp_viewport_set_destination(window.Viewport, size.X, size.Y);
  } else if (pixels.Scale() != window.BufferScale) {
    window.BufferScale = pixels.Scale();
    wl_surface_set_buffer_scale(window.Surface, pixels.Scale());
  }
}

void WaylandWindowScale::Taken(const RawEvent& event) {
  if (event.kind != RawEvent::Kind::Rescale) return;
  if (WaylandWindow* window = windows_.Find(event.Window)) window->LoopFactor = event.Scale;
}
