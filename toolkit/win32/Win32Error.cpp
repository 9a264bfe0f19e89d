#include "Win32Error.h"

#include "Win32Api.h"

EWindowSystemError Win32Error(const std::string& what) {
  return EWindowSystemError{what + " (Windows error " + std::to_string(GetLastError()) + ")"};
}
