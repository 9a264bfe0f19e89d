#pragma once
// The text of the last-resort report of a failure at start-up.
#include <exception>
#include <string>

// The title of the report's box, and its first words on standard error.
inline constexpr const char* kStartupFailureTitle = "Anwendungsfehler";

// "Exception <class> im Modul <file> bei <location>." followed by a line
// break and the message, with "." unless it ends in one. The module is the
// program file's name (FileName).
std::string StartupFailureText(const std::exception& e, const std::string& programFile, unsigned location);
