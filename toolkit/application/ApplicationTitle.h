#pragma once
// The application's title, derived from the program file's name.
#include <string>

// Drops the folder (FileName), cuts the name at its first ".", and lowers the case of
// every character after the first. The name's bytes are read as UTF-8 (a
// byte that is not shows as U+FFFD); the title keeps at most 255 characters.
std::string ApplicationTitleFromPath(const std::string& programFile);
