/*
 * Picks a video driver from the environment and words the errors for when it cannot be used.
 * ChooseVideoDriver returns the driver together with the variable and value that decided it, and
 * Failure and Refusal build their messages from those two.
 */
#include "toolkit/sdl/VideoDriver.h"

#include "toolkit/base/Exceptions.h"

namespace {
const std::string kCannotOpen = "Cannot open the display: ";
}  // namespace

std::string VideoDriverChoice::Failure(const std::string& sdlError) const {
  // Driver is empty when SDL_VIDEODRIVER decided: its value may name any driver, so SDL's own
  // error is quoted.
  if (!Driver) return kCannotOpen + Variable + "=" + Value + " failed: " + sdlError;
  return kCannotOpen + "nothing answers at " + Variable + "=" + Value;
}

std::optional<std::string> VideoDriverChoice::Refusal(const std::string& started) const {
  if (started == "x11" || started == "wayland") return std::nullopt;
  return kCannotOpen + Variable + "=" + Value + " starts SDL's " + started +
         " driver; the game runs on x11 or wayland only";
}

VideoDriverChoice ChooseVideoDriver(const std::function<const char*(const char*)>& environment) {
  // An empty variable counts as unset, as it does for Xlib and libwayland.
  const auto value = [&](const char* name) -> std::optional<std::string> {
    const char* v = environment(name);
    if (v == nullptr || *v == '\0') return std::nullopt;
    return v;
  };
  // The order is the precedence: with DISPLAY and WAYLAND_DISPLAY both set, x11 is chosen.
  if (auto driver = value("SDL_VIDEODRIVER")) return {std::nullopt, "SDL_VIDEODRIVER", *driver};
  if (auto display = value("DISPLAY")) return {"x11", "DISPLAY", *display};
  if (auto display = value("WAYLAND_DISPLAY")) return {"wayland", "WAYLAND_DISPLAY", *display};
  throw EWindowSystemError(kCannotOpen + "neither DISPLAY nor WAYLAND_DISPLAY is set");
}
