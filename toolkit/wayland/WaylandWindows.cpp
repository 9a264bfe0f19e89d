/*
 * Keeps the windows in a map ordered by id that owns them; lookups hand out plain pointers, good
 * until Erase.
 */
#include "toolkit/wayland/WaylandWindows.h"

#include <utility>

void WaylandWindows::Add(std::unique_ptr<WaylandWindow> window) {
  const WindowId id = window->Id;
  windows_[id] = std::move(window);
}

void WaylandWindows::Erase(WindowId id) { windows_.erase(id); }

WaylandWindow* WaylandWindows::Newest() {
  // NewId only counts up, so the last key belongs to the newest window.
  return windows_.empty() ? nullptr : windows_.rbegin()->second.get();
}

WaylandWindow* WaylandWindows::Find(WindowId id) {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

WaylandWindow* WaylandWindows::FindSurface(const wl_surface* surface) {
  // Surface starts out null, so a null argument could match a window without one.
  if (surface == nullptr) return nullptr;
  return FindIf([&](const WaylandWindow& w) { return w.Surface == surface; });
}

int WaylandWindows::FactorOf(WindowId id) const {
  const auto it = windows_.find(id);
  return it != windows_.end() ? it->second->Factor : desktopScale_;
}
