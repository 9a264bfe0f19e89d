#pragma once
// The message box as a program shows it.
#include <string>

// Shows `text` in a message box captioned with the application title and
// waits until it is closed.
void ShowMessage(const std::string& text);
