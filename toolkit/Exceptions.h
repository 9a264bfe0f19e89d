#pragma once
// Failures the toolkit itself knows by type.
#include <stdexcept>

// A silent failure: ends a handler without an error box.
class EAbort : public std::runtime_error {
 public:
  EAbort() : std::runtime_error("Operation aborted") {}
};
