#pragma once
#ifndef KUNO_BACKEND_WAYLAND
#error \
    "toolkit/wayland is a window-system backend: only targets linking toolkit_wayland may include its headers"
#endif
// The window system on Wayland, for the program to create without seeing
// Wayland's types.
#include <memory>
#include <string>

#include "toolkit/loop/WindowSystem.h"

// Connects to the compositor WAYLAND_DISPLAY names; throws EWindowSystemError
// naming what failed when none answers or it lacks what windows need.
// `appId` is the name of the program's desktop entry, which the compositor
// finds its icon and name by.
std::unique_ptr<WindowSystem> CreateWaylandWindowSystem(const std::string& appId);
