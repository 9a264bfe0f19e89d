#pragma once
// What the program takes from the platform it runs on (app/linux/,
// app/windows/), so that the rest of it names no window system.
#include <memory>
#include <string>

#include "toolkit/loop/WindowSystem.h"

class TApplication;

// Puts the process's standard streams and signals in the state the program
// expects before anything else runs.
void PrepareProcess();
// The path of the running program file; its name gives the title.
std::string ProgramFile();
// The desktop's window system; throws EWindowSystemError naming what failed.
std::unique_ptr<WindowSystem> CreatePlatformWindowSystem();
// Shows the report of a failure at start-up in the desktop's error box, titled
// kStartupFailureTitle, until it is answered; `app` is the application where
// there is one by then.
void ShowStartupFailure(const std::string& text, TApplication* app);
