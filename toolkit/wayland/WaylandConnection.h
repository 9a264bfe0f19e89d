#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The connection to the compositor and the globals it offers: the ones there
// is one of, bound here; the seat and the outputs, handed to whoever listens
// to them.
#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/base/Exceptions.h"

struct wl_compositor;
struct wl_data_device_manager;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wp_fractional_scale_manager_v1;
struct wp_viewporter;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;

class WaylandConnection {
 public:
  // The globals there is one of; null where the compositor offers none.
  struct Globals {
    wl_compositor* Compositor = nullptr;
    wl_shm* Shm = nullptr;
    xdg_wm_base* WmBase = nullptr;
    wl_seat* Seat = nullptr;
    wl_data_device_manager* DataDevices = nullptr;
    zxdg_decoration_manager_v1* Decorations = nullptr;
    wp_fractional_scale_manager_v1* FractionalScales = nullptr;
    wp_viewporter* Viewporter = nullptr;
  };
  // Who hears of the globals as the compositor announces them.
  struct Listeners {
    std::function<void(wl_seat* seat)> Seat;                            // the seat, bound
    std::function<void(wl_output* output, std::uint32_t name)> Output;  // an output, bound
    std::function<void(std::uint32_t name)> Removed;                    // a global went
    std::function<void()> Announced;                                    // after each global
  };

  // Connects to the compositor WAYLAND_DISPLAY names; throws
  // EWindowSystemError naming what failed when none answers.
  WaylandConnection();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  // Asks for the globals; `listeners` hear of them from the next roundtrip on.
  void ListenToGlobals(Listeners listeners);
  // Throws EWindowSystemError naming the first global the game's windows
  // need that the compositor does not offer.
  void CheckGlobals() const;
  // Sends what was asked and waits until the compositor has answered all of
  // it; throws EWindowSystemError when the connection is lost.
  void Roundtrip();
  // The failure that ends the program once the connection is gone.
  [[nodiscard]] EWindowSystemError Lost() const;
  // "WAYLAND_DISPLAY=<its value>", for messages.
  [[nodiscard]] static std::string DisplayName();

  [[nodiscard]] wl_display* Display() const { return display_; }
  [[nodiscard]] const Globals& Bound() const { return globals_; }

 private:
  struct RegistryListeners;

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  Globals globals_;
  Listeners listeners_;
};
