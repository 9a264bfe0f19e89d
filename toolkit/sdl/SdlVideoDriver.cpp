/*
 * Picks the SDL video driver from the environment and words the one-line errors for a start that
 * fails. ChooseVideoDriver comes first; its result keeps the deciding variable and value, which
 * Failure and Refusal later quote as VARIABLE=value. Both hand back text for the caller to throw.
 */
#include "toolkit/sdl/SdlVideoDriver.h"

#include "toolkit/base/Exceptions.h"

namespace {
// A literal, not a std::string: nothing here allocates before main.
constexpr const char* kCannotOpen = "Cannot open the display: ";
}  // namespace

bool VideoDriverChoice::SaysNoMore(const std::string& sdlError) const {
  // Driver is empty when SDL_VIDEODRIVER decided, so this is false before *Driver is read. The
  // match is exact: for x11, "x11 not available" counts, a longer message does not.
  return Driver && (sdlError.empty() || sdlError == *Driver + " not available");
}

std::string VideoDriverChoice::Failure(const std::string& sdlError, const ConnectionFault& fault) const {
  const std::string cannotOpen = kCannotOpen;
  const std::string display = Variable + "=" + Value;
  // A probe that did connect rules the display out as the cause, so SDL's own text is reported
  // even if it says no more.
  if (!SaysNoMore(sdlError) || fault.What == ConnectionFault::Kind::Opens)
    return cannotOpen + display + " failed: " + sdlError;
  using Kind = ConnectionFault::Kind;
  switch (fault.What) {
    case Kind::Refused:
      return cannotOpen + "the server at " + display + " refused the connection" +
             (fault.Detail.empty() ? "" : ": " + fault.Detail);
    case Kind::NoFileDescriptor:
      return cannotOpen + "no file descriptor left to connect to " + display + ": " + fault.Detail;
    case Kind::OutOfMemory:
      return cannotOpen + "out of memory connecting to " + display + ": " + fault.Detail;
    case Kind::NoAnswer:
    case Kind::Opens: break;
  }
  return cannotOpen + "nothing answers at " + display;
}

std::optional<std::string> VideoDriverChoice::Refusal(const std::string& started) const {
  // (SDL's wayland driver draws nothing without OpenGL: the game has a
  // Wayland backend of its own.)
  if (started == "x11") return std::nullopt;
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
  // The order settles ties: with DISPLAY=:0 and WAYLAND_DISPLAY=wayland-0 both set, the result is
  // x11, DISPLAY, :0.
  if (auto driver = value("SDL_VIDEODRIVER")) return {std::nullopt, "SDL_VIDEODRIVER", *driver};
  if (auto display = value("DISPLAY")) return {"x11", "DISPLAY", *display};
  if (auto display = value("WAYLAND_DISPLAY")) return {"wayland", "WAYLAND_DISPLAY", *display};
  throw EWindowSystemError(std::string(kCannotOpen) + "neither DISPLAY nor WAYLAND_DISPLAY is set");
}
