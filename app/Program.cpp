#include "app/Program.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/Platform.h"
#include "app/StartupFailure.h"
#include "toolkit/application/TApplication.h"

namespace {

[[gnu::noinline]] unsigned CodeLocation() {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}

void ReportStartupFailure(const std::exception& e, const std::string& programFile, unsigned location,
                          TApplication* app) {
  const std::string text = StartupFailureText(e, programFile, location);
  std::fputs((std::string(kStartupFailureTitle) + ": " + text + "\n").c_str(), stderr);
  ShowStartupFailure(text, app);
}

}  // namespace

int RunProgram(const std::function<void()>& body) {
  PrepareProcess();
  const std::string programFile = ProgramFile();
  std::unique_ptr<WindowSystem> windows;
  std::optional<TApplication> app;
  try {
    windows = CreatePlatformWindowSystem();
    app.emplace(*windows, programFile);
    body();
  } catch (const std::exception& e) {
    ReportStartupFailure(e, programFile, CodeLocation(), app ? &*app : nullptr);
    return 1;
  }
  return 0;
}
