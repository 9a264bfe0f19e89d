/*
 * Gives a window's surface the xdg-shell role of a toplevel and routes the compositor's events
 * back to that window. Make creates the objects and registers the listeners with this object as
 * their data; each event then looks its window up by proxy in windows_. A toplevel configure only
 * notes the size asked for, and the surface configure that follows acknowledges it and calls
 * configured_. A close request goes into the event queue.
 */
#include "toolkit/wayland/WaylandToplevels.h"

#include <wayland-client.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <utility>

struct WaylandToplevels::Listeners {
  static WaylandToplevels& Self(void* data) { return *static_cast<WaylandToplevels*>(data); }

  static void SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
    WaylandToplevels& self = Self(data);
    // Acknowledged before the handler runs, so that whatever it commits already answers this
    // configure. It is sent even when no window matches.
    xdg_surface_ack_configure(surface, serial);
    if (WaylandWindow* window =
            self.windows_.FindIf([&](const WaylandWindow& w) { return w.XdgSurface == surface; }))
      self.configured_(*window);
  }
  static constexpr xdg_surface_listener kXdgSurface{.configure = SurfaceConfigure};

  static WaylandWindow* WindowOf(void* data, const xdg_toplevel* toplevel) {
    return Self(data).windows_.FindIf([&](const WaylandWindow& w) { return w.Toplevel == toplevel; });
  }
  static void Configure(void* data, xdg_toplevel* toplevel, std::int32_t width, std::int32_t height,
                        wl_array* /*states*/) {
    // Only kept here: the surface's configure ends the sequence, and acting earlier would use half
    // of it. A width or height of 0 leaves that choice to the client.
    if (WaylandWindow* window = WindowOf(data, toplevel)) window->Asked = {width, height};
  }
  static void Close(void* data, xdg_toplevel* toplevel) {
    // Nothing is destroyed here; the window stays until the queued request is handled.
    if (WaylandWindow* window = WindowOf(data, toplevel))
      Self(data).events_.Push({.kind = RawEvent::Kind::CloseRequest, .Window = window->Id});
  }
  // Version 1 is bound: the later events never come.
  static constexpr xdg_toplevel_listener kToplevel{
      .configure = Configure, .close = Close, .configure_bounds = nullptr, .wm_capabilities = nullptr};
};

WaylandToplevels::WaylandToplevels(const WaylandConnection& connection, WaylandWindows& windows,
                                   WaylandEventQueue& events, Handler configured)
    : connection_(connection), windows_(windows), events_(events), configured_(std::move(configured)) {}

void WaylandToplevels::Make(WaylandWindow& window, const WindowOptions& options, const WaylandWindow* owner,
                            const std::string& appId) {
  const WaylandConnection::Globals& bound = connection_.Bound();
  // The window's surface must exist by now, and the order below is fixed: the toplevel is made
  // from the xdg surface, the decoration from the toplevel.
  window.XdgSurface = xdg_wm_base_get_xdg_surface(bound.WmBase, window.Surface);
  xdg_surface_add_listener(window.XdgSurface, &Listeners::kXdgSurface, this);
  window.Toplevel = xdg_surface_get_toplevel(window.XdgSurface);
  xdg_toplevel_add_listener(window.Toplevel, &Listeners::kToplevel, this);
  xdg_toplevel_set_title(window.Toplevel, options.Title.c_str());
  xdg_toplevel_set_app_id(window.Toplevel, appId.c_str());
  // A box stays with the window it belongs to; the compositor places it.
  if (owner != nullptr && owner->Toplevel != nullptr)
    xdg_toplevel_set_parent(window.Toplevel, owner->Toplevel);
  // Equal least and greatest sizes fix the window: at 400 by 300, both limits are 400 by 300.
  if (!options.Resizable) {
    xdg_toplevel_set_min_size(window.Toplevel, window.Size.X, window.Size.Y);
    xdg_toplevel_set_max_size(window.Toplevel, window.Size.X, window.Size.Y);
  }
  // Without the decoration manager, window.Decoration is left as it was and no frame is asked for.
  if (bound.Decorations != nullptr) {
    window.Decoration =
        zxdg_decoration_manager_v1_get_toplevel_decoration(bound.Decorations, window.Toplevel);
    zxdg_toplevel_decoration_v1_set_mode(window.Decoration, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
}
