#include "toolkit/wayland/WaylandClipboard.h"

#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <array>
#include <cerrno>

namespace {

// Others' selections and drags come as offers the game never reads: each
// is let go at once.
void OfferMade(void* /*data*/, wl_data_device* /*device*/, wl_data_offer* /*offer*/) {}
void DragEntered(void* /*data*/, wl_data_device* /*device*/, std::uint32_t /*serial*/,
                 wl_surface* /*surface*/, wl_fixed_t /*x*/, wl_fixed_t /*y*/, wl_data_offer* offer) {
  if (offer != nullptr) wl_data_offer_destroy(offer);
}
void DragLeft(void* /*data*/, wl_data_device* /*device*/) {}
void DragMoved(void* /*data*/, wl_data_device* /*device*/, std::uint32_t /*time*/, wl_fixed_t /*x*/,
               wl_fixed_t /*y*/) {}
void Dropped(void* /*data*/, wl_data_device* /*device*/) {}
void SelectionChanged(void* /*data*/, wl_data_device* /*device*/, wl_data_offer* offer) {
  if (offer != nullptr) wl_data_offer_destroy(offer);
}
const wl_data_device_listener kDeviceListener{.data_offer = OfferMade,
                                              .enter = DragEntered,
                                              .leave = DragLeft,
                                              .motion = DragMoved,
                                              .drop = Dropped,
                                              .selection = SelectionChanged};

void Target(void* /*data*/, wl_data_source* /*source*/, const char* /*mimeType*/) {}

// The names text goes by, the standard's first.
constexpr std::array kTextTypes{"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT", "STRING"};

}  // namespace

WaylandClipboard::~WaylandClipboard() { Detach(); }

void WaylandClipboard::Detach() {
  if (source_ != nullptr) wl_data_source_destroy(source_);
  if (device_ != nullptr) wl_data_device_destroy(device_);
  source_ = nullptr;
  device_ = nullptr;
}

void WaylandClipboard::Attach(wl_data_device_manager* manager, wl_seat* seat) {
  if (manager == nullptr || seat == nullptr || device_ != nullptr) return;
  manager_ = manager;
  device_ = wl_data_device_manager_get_data_device(manager, seat);
  wl_data_device_add_listener(device_, &kDeviceListener, this);
}

void WaylandClipboard::Offer(const std::string& text, std::uint32_t serial) {
  if (device_ == nullptr) return;
  // Version 1 is bound: the drag events never come.
  static const wl_data_source_listener kSourceListener{.target = Target,
                                                       .send = Send,
                                                       .cancelled = Cancelled,
                                                       .dnd_drop_performed = nullptr,
                                                       .dnd_finished = nullptr,
                                                       .action = nullptr};
  if (source_ != nullptr) wl_data_source_destroy(source_);
  text_ = text;
  source_ = wl_data_device_manager_create_data_source(manager_);
  wl_data_source_add_listener(source_, &kSourceListener, this);
  for (const char* type : kTextTypes) wl_data_source_offer(source_, type);
  wl_data_device_set_selection(device_, source_, serial);
}

void WaylandClipboard::Send(void* self, wl_data_source* /*source*/, const char* /*mimeType*/,
                            std::int32_t fd) {
  const std::string& text = static_cast<WaylandClipboard*>(self)->text_;
  // The text is short; a reader that stops reading holds the game up for at
  // most a second.
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd writable{.fd = fd, .events = POLLOUT, .revents = 0};
    if (n < 0 && errno == EAGAIN && poll(&writable, 1, 1000) > 0) continue;
    break;
  }
  close(fd);
}

void WaylandClipboard::Cancelled(void* self, wl_data_source* source) {
  auto& clipboard = *static_cast<WaylandClipboard*>(self);
  wl_data_source_destroy(source);
  if (clipboard.source_ == source) clipboard.source_ = nullptr;
}
