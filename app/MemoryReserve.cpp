#include "app/MemoryReserve.h"

#include <cstdlib>
#include <new>

namespace {
// Enough for the exception, the report's text and the C library's stream.
constexpr std::size_t kReserveBytes = 64 * 1024;
void* reserve = nullptr;

void ReleaseReserve() {
  std::free(reserve);
  reserve = nullptr;
  // The next failure throws.
  std::set_new_handler(nullptr);
}
}  // namespace

bool ReserveMemoryForFailures() noexcept {
  reserve = std::malloc(kReserveBytes);
  if (reserve == nullptr) return false;
  std::set_new_handler(ReleaseReserve);
  return true;
}
