// Lists KWin's windows through its window management protocol, one line
// each: "UUID ACTIVE X Y WIDTH HEIGHT TITLE", ACTIVE 1 for the window with
// the keyboard, else 0, the rectangle in the layout's coordinates; or, given
// "activate UUID", activates that window.
// Usage: kwin_windows [activate UUID]   (with WAYLAND_DISPLAY set)
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "plasma-window-management-client-protocol.h"
#include "tests/e2e/WaylandConnect.h"

namespace {

// Version 13 is the first that names windows by UUID.
constexpr uint32_t kVersion = 13;

// One listed window, filled in by kWindowListener while main waits in a round trip. A field whose
// event has not come keeps its default: an empty title, zeros, or not unmapped.
struct Window {
  std::string uuid;
  std::string title;
  int32_t x = 0, y = 0;
  uint32_t width = 0, height = 0;
  // Bit flags, replaced whole by each state_changed event; only the ACTIVE bit is read, when
  // printing.
  uint32_t state = 0;
  bool unmapped = false;
};

// What the registry and manager handlers share with main, passed to them as their data pointer, so
// it must outlive any dispatching of events.
struct Listing {
  org_kde_plasma_window_management* manager = nullptr;
  std::vector<std::string> uuids;
};

// Binds the manager at exactly kVersion, even if the compositor offers more: an offer of 16 is
// bound as 13, while an offer of 12 is passed over and leaves manager null, which main reports.
void GlobalAdded(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* listing = static_cast<Listing*>(data);
  if (std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0 && version >= kVersion) {
    listing->manager = static_cast<org_kde_plasma_window_management*>(
        wl_registry_bind(registry, name, &org_kde_plasma_window_management_interface, kVersion));
  }
}

// Empty but needed: libwayland calls the handler through the listener's pointer, which must not be
// null when the event comes.
void GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener{GlobalAdded, GlobalRemoved};

// The manager names every window there is when bound, and each new one.
void WindowWithUuid(void* data, org_kde_plasma_window_management* /*manager*/, uint32_t /*id*/,
                    const char* uuid) {
  // The text belongs to the event and lasts only for this call, so the list keeps its own copy.
  static_cast<Listing*>(data)->uuids.emplace_back(uuid);
}

const org_kde_plasma_window_management_listener kManagerListener{
    .show_desktop_changed = [](void*, org_kde_plasma_window_management*, uint32_t) {},
    .window = [](void*, org_kde_plasma_window_management*, uint32_t) {},
    .stacking_order_changed = [](void*, org_kde_plasma_window_management*, wl_array*) {},
    .stacking_order_uuid_changed = [](void*, org_kde_plasma_window_management*, const char*) {},
    .window_with_uuid = WindowWithUuid,
};

// The data pointer is the one main gave with the listener, so the cast holds only while that is a
// Window.
Window& Of(void* data) { return *static_cast<Window*>(data); }

// What is printed is kept; the rest is taken and dropped, as every event
// needs a handler.
const org_kde_plasma_window_listener kWindowListener{
    .title_changed = [](void* data, org_kde_plasma_window*, const char* title) { Of(data).title = title; },
    .app_id_changed = [](void*, org_kde_plasma_window*, const char*) {},
    .state_changed = [](void* data, org_kde_plasma_window*, uint32_t flags) { Of(data).state = flags; },
    .virtual_desktop_changed = [](void*, org_kde_plasma_window*, int32_t) {},
    .themed_icon_name_changed = [](void*, org_kde_plasma_window*, const char*) {},
    .unmapped = [](void* data, org_kde_plasma_window*) { Of(data).unmapped = true; },
    .initial_state = [](void*, org_kde_plasma_window*) {},
    .parent_window = [](void*, org_kde_plasma_window*, org_kde_plasma_window*) {},
    .geometry =
        [](void* data, org_kde_plasma_window*, int32_t x, int32_t y, uint32_t width, uint32_t height) {
          Window& window = Of(data);
          window.x = x;
          window.y = y;
          window.width = width;
          window.height = height;
        },
    .icon_changed = [](void*, org_kde_plasma_window*) {},
    .pid_changed = [](void*, org_kde_plasma_window*, uint32_t) {},
    .virtual_desktop_entered = [](void*, org_kde_plasma_window*, const char*) {},
    .virtual_desktop_left = [](void*, org_kde_plasma_window*, const char*) {},
    .application_menu = [](void*, org_kde_plasma_window*, const char*, const char*) {},
    .activity_entered = [](void*, org_kde_plasma_window*, const char*) {},
    .activity_left = [](void*, org_kde_plasma_window*, const char*) {},
    .resource_name_changed = [](void*, org_kde_plasma_window*, const char*) {},
};

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const std::string& why) {
  std::cerr << "kwin_windows: " << why << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool activate = arguments.size() == 2 && arguments[0] == "activate";
  if (!arguments.empty() && !activate) return Fail("usage: kwin_windows [activate UUID]");

  Listing listing;
  wl_display* display = ConnectAndBind(kRegistryListener, &listing);
  if (display == nullptr) return Fail("cannot connect to the compositor");
  if (listing.manager == nullptr)
    return Fail("the compositor offers no window management (KWin's, version 13)");
  // The listener must be in place before the round trip dispatches events, since those for a proxy
  // without one are dropped.
  org_kde_plasma_window_management_add_listener(listing.manager, &kManagerListener, &listing);
  // The server answers requests in order, so once this returns the UUIDs sent for the bind are in
  // the listing.
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor broke the connection");

  if (activate) {
    org_kde_plasma_window* window =
        org_kde_plasma_window_management_get_window_by_uuid(listing.manager, arguments[1].c_str());
    // The first flag says which bits to change and the second gives their new values, so only
    // ACTIVE is set and the others stay as they are.
    org_kde_plasma_window_set_state(window, ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE,
                                    ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE);
    // Requests go out in the order made, so the activation still reaches the compositor before
    // this.
    org_kde_plasma_window_destroy(window);
    // Sends the queued requests and waits until they are handled; disconnecting straight away
    // could lose them.
    const bool taken = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return taken ? 0 : Fail("the compositor refused to activate window " + arguments[1]);
  }

  // Each Window is allocated on its own because the listeners hold its address, which must not
  // move when the vector grows.
  std::vector<std::unique_ptr<Window>> windows;
  std::vector<org_kde_plasma_window*> proxies;
  for (const std::string& uuid : listing.uuids) {
    auto& window = windows.emplace_back(std::make_unique<Window>());
    window->uuid = uuid;
    org_kde_plasma_window* proxy =
        org_kde_plasma_window_management_get_window_by_uuid(listing.manager, uuid.c_str());
    org_kde_plasma_window_add_listener(proxy, &kWindowListener, window.get());
    proxies.push_back(proxy);
  }
  // A window's state comes in answer to its request.
  if (wl_display_roundtrip(display) < 0) return Fail("the compositor broke the connection");
  for (const auto& window : windows) {
    // A window may close between being named and being described; it is left out.
    if (window->unmapped) continue;
    // The title comes last, so spaces in it cannot be mistaken for field separators.
    std::cout << window->uuid << ' '
              << ((window->state & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_ACTIVE) != 0 ? 1 : 0) << ' '
              << window->x << ' ' << window->y << ' ' << window->width << ' ' << window->height << ' '
              << window->title << '\n';
  }
  // Proxies must go before the connection they belong to.
  for (org_kde_plasma_window* proxy : proxies) org_kde_plasma_window_destroy(proxy);
  org_kde_plasma_window_management_destroy(listing.manager);
  wl_display_disconnect(display);
  return 0;
}
