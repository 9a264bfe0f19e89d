#pragma once
// The game on the scripted window system, built from its stored layout, with
// the greeting already answered.
#include <gtest/gtest.h>

#include "game/Form1.h"
#include "game/Texts.h"
#include "tests/support/ScriptedAppTest.h"

class GameTest : public ScriptedAppTest {
 protected:
  // On a desktop of the given logical density.
  explicit GameTest(int pixelsPerInch = 96) : ScriptedAppTest("/usr/games/Kunoferch", pixelsPerInch) {
    app_.Initialize();
    app_.CreateForm(Form1);
    // The greeting comes with the first activation; close it.
    Answer(texts::kGreeting);
  }

  HeadlessWindowSystem& Keys(Word key, int times) {
    for (int i = 0; i < times; ++i) ws_.KeyDown(key);
    return ws_;
  }
};
