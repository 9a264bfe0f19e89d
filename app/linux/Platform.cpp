#include "app/Platform.h"

#include <csignal>
#include <filesystem>

#include "app/StandardStreams.h"
#include "toolkit/sdl/SdlBackend.h"
#include "toolkit/sdl/SignalPipe.h"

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

std::unique_ptr<WindowSystem> CreatePlatformWindowSystem() { return CreateSdlWindowSystem(); }
