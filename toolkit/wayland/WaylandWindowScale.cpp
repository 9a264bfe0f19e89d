// The Wayland window system's scales: each window is drawn at the scale of
// the outputs it is on, followed as it moves between them or an output
// changes; where the compositor offers fractional scales, at the whole
// factor above the scale it prefers for the window, shown through a
// viewport at the window's size. A new factor goes to the loop as a Rescale
// event; the surface is told when pixels of that factor are attached.
#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <wayland-client.h>

#include <algorithm>

#include "toolkit/wayland/WaylandWindowSystem.h"

namespace {
// The fractional scale's unit: 120 per whole factor.
constexpr std::uint32_t kFractionalUnit = 120;
}  // namespace

struct WaylandWindowSystem::ScaleListeners {
  static WaylandWindowSystem& Self(void* data) { return *static_cast<WaylandWindowSystem*>(data); }

  static void Enter(void* data, wl_surface* surface, wl_output* output) {
    if (Window* window = Self(data).FindSurface(surface)) {
      if (std::find(window->Entered.begin(), window->Entered.end(), output) == window->Entered.end())
        window->Entered.push_back(output);
      Self(data).FollowOutputs(*window);
    }
  }
  static void Leave(void* data, wl_surface* surface, wl_output* output) {
    if (Window* window = Self(data).FindSurface(surface)) {
      std::erase(window->Entered, output);
      Self(data).FollowOutputs(*window);
    }
  }
  static constexpr wl_surface_listener kSurface{.enter = Enter, .leave = Leave};

  static void PreferredScale(void* data, wp_fractional_scale_v1* fractional, std::uint32_t scale) {
    WaylandWindowSystem& self = Self(data);
    for (auto& [id, window] : self.windows_)
      if (window->Fractional == fractional)
        self.SetFactor(*window, static_cast<int>(std::max<std::uint32_t>(
                                    1, (scale + kFractionalUnit - 1) / kFractionalUnit)));
  }
  static constexpr wp_fractional_scale_v1_listener kFractional{.preferred_scale = PreferredScale};
};

void WaylandWindowSystem::WatchScale(Window& window, const Window* owner) {
  // A box opens at the scale of the window it belongs to, the output it is
  // likely on; the outputs it enters have the last word.
  window.Factor = owner != nullptr ? owner->Factor : scale_;
  wl_surface_add_listener(window.Surface, &ScaleListeners::kSurface, this);
  if (fractionalScales_ != nullptr && viewporter_ != nullptr) {
    window.Fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(fractionalScales_, window.Surface);
    wp_fractional_scale_v1_add_listener(window.Fractional, &ScaleListeners::kFractional, this);
    window.Viewport = wp_viewporter_get_viewport(viewporter_, window.Surface);
  } else {
    window.BufferScale = scale_;
    wl_surface_set_buffer_scale(window.Surface, scale_);
  }
  // The loop made the window at the desktop's scale.
  window.LoopFactor = scale_;
  if (window.Factor != scale_) SetFactor(window, window.Factor);
}

void WaylandWindowSystem::ForgetScale(Window& window) {
  if (window.Fractional != nullptr) wp_fractional_scale_v1_destroy(window.Fractional);
  if (window.Viewport != nullptr) wp_viewport_destroy(window.Viewport);
  window.Fractional = nullptr;
  window.Viewport = nullptr;
}

void WaylandWindowSystem::SetFactor(Window& window, int factor) {
  window.Factor = factor;
  // Only the last of the factors the loop has not yet taken counts (a
  // compositor may tell a new window its default scale, then its output's).
  std::erase_if(
      events_, [&](const RawEvent& e) { return e.kind == RawEvent::Kind::Rescale && e.Window == window.Id; });
  if (factor != window.LoopFactor)
    Queue({.kind = RawEvent::Kind::Rescale, .Window = window.Id, .Scale = factor});
}

void WaylandWindowSystem::FollowOutputs(Window& window) {
  // The fractional scale, where there is one, says it all.
  if (window.Fractional != nullptr || window.Entered.empty()) return;
  int factor = 1;
  for (const Output& o : outputs_)
    if (std::find(window.Entered.begin(), window.Entered.end(), o.Proxy) != window.Entered.end())
      factor = std::max(factor, o.Scale);
  SetFactor(window, factor);
}

void WaylandWindowSystem::OutputChanged(const wl_output* output) {
  for (auto& [id, window] : windows_)
    if (std::find(window->Entered.begin(), window->Entered.end(), output) != window->Entered.end())
      FollowOutputs(*window);
}

void WaylandWindowSystem::OutputGone(const wl_output* output) {
  for (auto& [id, window] : windows_)
    if (std::erase(window->Entered, output) > 0) FollowOutputs(*window);
}

void WaylandWindowSystem::ShowAtScale(Window& window, const Framebuffer& pixels) {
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

int WaylandWindowSystem::FactorOf(WindowId id) const {
  const auto it = windows_.find(id);
  return it != windows_.end() ? it->second->Factor : scale_;
}
