/*
 * Keeps what follows a path's last separator, which is nothing if the path ends in one.
 */
#include "toolkit/base/FileName.h"

#include <filesystem>

std::string FileName(const std::string& path) {
  static const std::string separators{'/', static_cast<char>(std::filesystem::path::preferred_separator)};
  // Without a separator, npos + 1 wraps to 0.
  return path.substr(path.find_last_of(separators) + 1);
}
