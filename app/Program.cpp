#include "app/Program.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/MemoryReserve.h"
#include "app/Platform.h"
#include "app/StartupFailure.h"
#include "toolkit/application/TApplication.h"

namespace {

[[gnu::noinline]] unsigned CodeLocation() {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
}

// Reports as much as memory allows, and never throws: the full report, else
// its first words and the failure's own message in one line.
void ReportStartupFailure(const std::exception& e, const std::string& programFile, unsigned location,
                          TApplication* app) noexcept {
  std::string text;
  try {
    text = StartupFailureText(e, programFile, location);
  } catch (const std::exception&) {
    std::fprintf(stderr, "%s: %s\n", kStartupFailureTitle, e.what());
    return;
  }
  std::fprintf(stderr, "%s: %s\n", kStartupFailureTitle, text.c_str());
  try {
    ShowStartupFailure(text, app);
  } catch (const std::exception&) {
    // The report is on standard error; the box was only its copy.
  }
}

}  // namespace

int RunProgram(const std::function<void()>& body) {
  PrepareProcess();
  if (!ReserveMemoryForFailures()) {
    std::fprintf(stderr, "%s: out of memory at start\n", kStartupFailureTitle);
    return 1;
  }
  // Everything that may allocate is inside the guard: out of memory at start-up
  // is reported like any other failure.
  std::string programFile = "Kunoferch";
  std::unique_ptr<WindowSystem> windows;
  std::optional<TApplication> app;
  try {
    programFile = ProgramFile();
    windows = CreatePlatformWindowSystem();
    app.emplace(*windows, programFile);
    body();
  } catch (const std::exception& e) {
    ReportStartupFailure(e, programFile, CodeLocation(), app ? &*app : nullptr);
    return 1;
  }
  return 0;
}
