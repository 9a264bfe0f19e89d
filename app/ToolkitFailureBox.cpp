// The report of a failure at start-up in the toolkit's own error box, where
// the platform has no error box of its own (Linux, the browser).
#include <cstdio>

#include "app/Platform.h"
#include "app/StartupFailure.h"
#include "toolkit/application/TApplication.h"
#include "toolkit/widgets/TMessageBox.h"

// Without the application there is no display to show it on, and standard
// error has the report.
void ShowStartupFailure(const std::string& text, TApplication* app) {
  if (app == nullptr) return;
  try {
    TMessageBox(*app, kStartupFailureTitle, text, BoxIcon::Error).Execute();
  } catch (const std::exception& again) {
    std::fputs(("The error box could not be shown: " + std::string(again.what()) + "\n").c_str(), stderr);
  }
}
