#pragma once
#ifndef KUNO_BACKEND_SDL
#error "toolkit/sdl is a window-system backend: only targets linking toolkit_sdl may include its headers"
#endif
// Which of SDL's video drivers to start, read from the environment: X11 where
// DISPLAY names a display, else Wayland where WAYLAND_DISPLAY does; an explicit
// SDL_VIDEODRIVER wins. SDL is never left to try one driver after another, so a
// failure names the display that was asked for and no other library speaks up.
#include <functional>
#include <optional>
#include <string>

// Where SDL only says that its driver is "not available", the X11 probe finds
// out why (ConnectionFault).
#include "toolkit/x11/X11DisplayProbe.h"

struct VideoDriverChoice {
  // The driver to ask SDL for; none where SDL_VIDEODRIVER decides.
  std::optional<std::string> Driver;
  // The variable that made the choice and its value.
  std::string Variable;
  std::string Value;

  // True when SDL's error says only that the chosen driver did not start,
  // which is all it says when the display could not be opened.
  [[nodiscard]] bool SaysNoMore(const std::string& sdlError) const;
  // The one-line report when SDL cannot start the driver: SDL's own reason
  // where it says more than "not available", else what `fault` found.
  [[nodiscard]] std::string Failure(const std::string& sdlError, const ConnectionFault& fault = {}) const;
  // The one-line report when SDL started `started`, a driver the backend
  // cannot draw on or wait on; none for x11. Only its connection can be
  // watched together with the signal pipe: on any other driver SDL waits by
  // looking for events every millisecond and no end signal wakes it (and
  // dummy and offscreen show nothing and take no input).
  [[nodiscard]] std::optional<std::string> Refusal(const std::string& started) const;
};

// `environment` returns a variable's value, or nullptr where it is not set.
// Throws EWindowSystemError when neither DISPLAY nor WAYLAND_DISPLAY is set.
VideoDriverChoice ChooseVideoDriver(const std::function<const char*(const char*)>& environment);
