#include "app/Platform.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "app/StandardStreams.h"
#include "app/StartupFailure.h"
#include "toolkit/TMessageBox.h"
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

// The toolkit's own error box; without the application there is no display
// to show it on, and standard error has the report.
void ShowStartupFailure(const std::string& text, TApplication* app) {
  if (app == nullptr) return;
  try {
    TMessageBox(*app, kStartupFailureTitle, text, BoxIcon::Error).Execute();
  } catch (const std::exception& again) {
    std::fputs(("The error box could not be shown: " + std::string(again.what()) + "\n").c_str(), stderr);
  }
}
