#include "app/Platform.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/StandardStreams.h"
#include "toolkit/sdl/SdlBackend.h"
#include "toolkit/posix/SignalPipe.h"
#include "toolkit/wayland/WaylandBackend.h"

namespace {
// A request to end that comes while the program starts is taken by the loop
// once it runs, never lost to the default action. This runs from the
// executable's pre-initialisation array: after the dynamic loader has loaded
// the libraries, before their initialisers and the program's own, which take
// milliseconds; main, the latest place, makes sure.
void CatchEndSignalsEarly(int /*argc*/, char** /*argv*/, char** /*environment*/) { EndSignals(); }
[[gnu::used,
  gnu::section(".preinit_array")]] void (*const kCatchEndSignalsEarly)(int, char**,
                                                                       char**) = CatchEndSignalsEarly;
}  // namespace

void PrepareProcess() {
  EndSignals();
  OpenStandardStreams();
  // A closed pipe on standard output or error is no reason to end.
  std::signal(SIGPIPE, SIG_IGN);
}

std::string ProgramFile() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("Kunoferch") : path.string();
}

namespace {
// Wayland where it is the only display named, as for libraries that try X11
// first, or where SDL_VIDEODRIVER asks for it; X11 through SDL otherwise,
// which also reports that no display is named at all.
bool OnWayland() {
  const auto named = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
  };
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') return std::strcmp(driver, "wayland") == 0;
  return !named("DISPLAY") && named("WAYLAND_DISPLAY");
}
}  // namespace

std::unique_ptr<WindowSystem> CreatePlatformWindowSystem() {
  if (OnWayland()) return CreateWaylandWindowSystem(KUNO_APP_ID);
  return CreateSdlWindowSystem();
}
