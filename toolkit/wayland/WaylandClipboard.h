#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The clipboard on Wayland: text offered through the seat's data device,
// sent to whoever pastes it while the offer stands.
#include <cstdint>
#include <string>

struct wl_data_device;
struct wl_data_device_manager;
struct wl_data_source;
struct wl_seat;

class WaylandClipboard {
 public:
  WaylandClipboard() = default;
  WaylandClipboard(const WaylandClipboard&) = delete;
  WaylandClipboard& operator=(const WaylandClipboard&) = delete;
  ~WaylandClipboard();

  // The seat's data device; without one (a compositor without a data device
  // manager) nothing is offered.
  void Attach(wl_data_device_manager* manager, wl_seat* seat);
  // Offers `text` (UTF-8) as the selection; `serial` is that of the input
  // event that asked for it, which the compositor checks.
  void Offer(const std::string& text, std::uint32_t serial);
  // Lets go of the data device and the offer, before the connection closes.
  void Detach();

 private:
  static void Send(void* self, wl_data_source* source, const char* mimeType, std::int32_t fd);
  static void Cancelled(void* self, wl_data_source* source);

  wl_data_device_manager* manager_ = nullptr;
  wl_data_device* device_ = nullptr;
  wl_data_source* source_ = nullptr;
  std::string text_;
};
