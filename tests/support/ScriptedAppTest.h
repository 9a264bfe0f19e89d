#pragma once
// An application on the scripted window system, with helpers to run it and to
// answer its message boxes.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/layout/FormLayouts.h"
#include "toolkit/application/TApplication.h"
#include "toolkit/application/ShowMessage.h"
#include "toolkit/widgets/TMessageBox.h"
#include "toolkit/base/VirtualKeys.h"
#include "toolkit/headless/HeadlessBackend.h"

using namespace std::chrono_literals;

// Text of the topmost open message box, or "" when none is open.
inline std::string TopBoxText() {
  const auto& boxes = Application->OpenBoxes();
  return boxes.empty() ? std::string() : boxes.back()->Text();
}

class ScriptedAppTest : public ::testing::Test {
 protected:
  explicit ScriptedAppTest(const std::string& programFile = "/usr/games/Kunoferch", int pixelsPerInch = 96)
      : ws_(pixelsPerInch), app_(ws_, programFile) {}

  // Script: the topmost box must show `text`; Enter closes it.
  HeadlessInput& Answer(const std::string& text) {
    return ws_.Then([text] { EXPECT_EQ(TopBoxText(), text); }).KeyDown(vk::Return);
  }
  // Script: no message box is open at this point.
  HeadlessInput& ExpectNoBox() {
    return ws_.Then([] { EXPECT_EQ(TopBoxText(), ""); });
  }
  // Runs the program until the script is used up (false) or the main loop
  // ends (true).
  bool Play() {
    try {
      app_.Run();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  HeadlessWindowSystem ws_;
  TApplication app_;
};
