/*
 * Hands out a WaylandWindowSystem as a plain WindowSystem, hiding its type from callers.
 */
#include "toolkit/wayland/WaylandBackend.h"

#include "toolkit/wayland/WaylandWindowSystem.h"

std::unique_ptr<WindowSystem> CreateWaylandWindowSystem(const std::string& appId) {
  return std::make_unique<WaylandWindowSystem>(appId);
}
