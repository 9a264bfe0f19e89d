// The connection to the compositor, its registry and the globals bound from it.
#include "toolkit/wayland/WaylandConnection.h"

#include <wayland-client.h>
#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr const char* kCannotOpen = "Cannot open the display: ";

// Binds at the lower of the two versions: an offer of 6 with 4 wanted binds 4, an offer of 3 binds
// 3. Asking for more than was offered is a protocol error, which ends the connection, and the cap
// keeps out events newer than the listeners know.
template <class T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// The compositor pings to learn whether the program still responds; the pong must return the same
// serial.
void Ping(void* /*data*/, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
constexpr xdg_wm_base_listener kWmBase{.ping = Ping};

}  // namespace

struct WaylandConnection::RegistryListeners {
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version) {
    WaylandConnection& self = *static_cast<WaylandConnection*>(data);
    Globals& bound = self.globals_;
    const auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    // The null check keeps the first global of a kind. A second seat, say, matches no branch and
    // stays unbound, so the pointer held here is not overwritten and leaked.
    if (is(wl_compositor_interface) && bound.Compositor == nullptr) {
      bound.Compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (is(wl_shm_interface) && bound.Shm == nullptr) {
      bound.Shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && bound.WmBase == nullptr) {
      bound.WmBase = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
      // Added right after the bind, before further events are dispatched, so that no ping goes
      // unanswered.
      xdg_wm_base_add_listener(bound.WmBase, &kWmBase, nullptr);
    } else if (is(wl_seat_interface) && bound.Seat == nullptr) {
      bound.Seat = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
      // The listener only borrows the seat; the destructor here destroys it. The function must be
      // set, as calling an empty std::function throws.
      self.listeners_.Seat(bound.Seat);
    } else if (is(wl_output_interface)) {
      // Outputs have no null check, since there may be several. No pointer is kept here: the
      // listener gets the output along with its name, the number by which Removed later reports it
      // gone.
      self.listeners_.Output(Bind<wl_output>(registry, name, wl_output_interface, version, 2), name);
    } else if (is(wl_data_device_manager_interface) && bound.DataDevices == nullptr) {
      bound.DataDevices =
          Bind<wl_data_device_manager>(registry, name, wl_data_device_manager_interface, version, 1);
    } else if (is(zxdg_decoration_manager_v1_interface) && bound.Decorations == nullptr) {
      bound.Decorations =
          Bind<zxdg_decoration_manager_v1>(registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface) && bound.FractionalScales == nullptr) {
      bound.FractionalScales = Bind<wp_fractional_scale_manager_v1>(
          registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(wp_viewporter_interface) && bound.Viewporter == nullptr) {
      bound.Viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    }
    // Reached for unrecognised interfaces and repeated globals too, not just for the ones bound
    // above.
    self.listeners_.Announced();
  }
  static void GlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name) {
    static_cast<WaylandConnection*>(data)->listeners_.Removed(name);
  }
  static constexpr wl_registry_listener kRegistry{.global = Global, .global_remove = GlobalRemove};
};

WaylandConnection::WaylandConnection() {
  // Cleared first, so that a value left by an earlier call is not taken for the reason the connect
  // failed.
  errno = 0;
  display_ = wl_display_connect(nullptr);
  if (display_ != nullptr) return;
  // Saved at once, because building the message makes calls that may change errno. EMFILE is the
  // process's own limit on descriptors, ENFILE the whole system's.
  const int error = errno;
  if (error == EMFILE || error == ENFILE)
    throw EWindowSystemError(kCannotOpen + std::string("no file descriptor left to connect to ") +
                             DisplayName() + ": " + std::strerror(error));
  throw EWindowSystemError(kCannotOpen + std::string("nothing answers at ") + DisplayName());
}

// Runs only after a successful connect, since a throwing constructor skips it, so display_ is not
// null. The proxies must go before the disconnect frees the display they belong to.
WaylandConnection::~WaylandConnection() {
  if (globals_.Decorations != nullptr) zxdg_decoration_manager_v1_destroy(globals_.Decorations);
  if (globals_.FractionalScales != nullptr) wp_fractional_scale_manager_v1_destroy(globals_.FractionalScales);
  if (globals_.Viewporter != nullptr) wp_viewporter_destroy(globals_.Viewporter);
  if (globals_.DataDevices != nullptr) wl_data_device_manager_destroy(globals_.DataDevices);
  if (globals_.Seat != nullptr) wl_seat_destroy(globals_.Seat);
  if (globals_.WmBase != nullptr) xdg_wm_base_destroy(globals_.WmBase);
  if (globals_.Shm != nullptr) wl_shm_destroy(globals_.Shm);
  if (globals_.Compositor != nullptr) wl_compositor_destroy(globals_.Compositor);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  // The destroy requests above are only buffered; this sends them before the socket closes.
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

void WaylandConnection::ListenToGlobals(Listeners listeners) {
  listeners_ = std::move(listeners);
  registry_ = wl_display_get_registry(display_);
  // The connection itself is the listener's data, so it must stay at this address. Nothing is
  // announced inside this call: the globals arrive when events are next dispatched, by which time
  // listeners_ is in place.
  wl_registry_add_listener(registry_, &RegistryListeners::kRegistry, this);
}

// Makes sense only after a roundtrip, as the pointers are null until the announcements have been
// dispatched. The seat, clipboard, decoration and scaling globals are not checked, so their users
// must cope with null.
void WaylandConnection::CheckGlobals() const {
  const auto lacks = [&](const char* what) {
    return EWindowSystemError(kCannotOpen + std::string("the compositor at ") + DisplayName() +
                              " offers no " + what + ", which the game's windows need");
  };
  if (globals_.Compositor == nullptr) throw lacks("wl_compositor");
  if (globals_.Shm == nullptr) throw lacks("wl_shm");
  if (globals_.WmBase == nullptr) throw lacks("xdg_wm_base");
}

void WaylandConnection::Roundtrip() {
  if (wl_display_roundtrip(display_) < 0) throw Lost();
}

EWindowSystemError WaylandConnection::Lost() const {
  // Zero means the display recorded no error; the message then falls back on EPIPE's text. EPROTO
  // means the compositor rejected a request, and the code and interface tell which kind of object
  // it concerned.
  const int error = wl_display_get_error(display_);
  std::string why = std::strerror(error != 0 ? error : EPIPE);
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    std::uint32_t id = 0;
    const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
    why = std::string("protocol error ") + std::to_string(code) + " on " +
          (interface != nullptr ? interface->name : "an unknown object");
  }
  return EWindowSystemError{"The connection to the Wayland compositor at " + DisplayName() +
                            " was lost: " + why};
}

// An unset variable reads the same as an empty one, giving "WAYLAND_DISPLAY=" with nothing after
// it, since building a string from null is not allowed.
std::string WaylandConnection::DisplayName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return std::string("WAYLAND_DISPLAY=") + (name != nullptr ? name : "");
}
