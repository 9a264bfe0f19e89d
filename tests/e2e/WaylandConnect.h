// Connecting a test tool to the compositor at WAYLAND_DISPLAY.
#pragma once

#include <wayland-client.h>

// Connects and has `listener` bind what the compositor offers into
// `globals`; null where nothing answers.
inline wl_display* ConnectAndBind(const wl_registry_listener& listener, void* globals) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, globals);
  wl_display_roundtrip(display);
  return display;
}
