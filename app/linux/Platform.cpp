#include "app/Platform.h"

#include <csignal>
#include <filesystem>

#include "app/StandardStreams.h"
#include "toolkit/sdl/SdlBackend.h"

void PrepareProcess() {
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
