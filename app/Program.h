#pragma once
// The frame around the program's own statements: the window system and the
// application object before them, the clean-up after them, and the last-resort
// report of a failure that escapes them.
#include <functional>

// Runs `body` with a live `Application`; returns the process's exit code:
// 0 after a normal end, 1 after a failure (reported on standard error, and in
// an error box when a display is there).
int RunProgram(const std::function<void()>& body);
