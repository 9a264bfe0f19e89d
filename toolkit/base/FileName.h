#pragma once
// The last part of a path, split off at this platform's separators (Windows
// takes "/" as well as "\"). The bytes are kept as they are.
#include <string>

std::string FileName(const std::string& path);
