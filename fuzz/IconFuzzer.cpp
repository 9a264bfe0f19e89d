// Any bytes as an .ico file. Refusing them is fine; a decoded icon must not
// be empty nor hold more pixels than its 4-bit data has room for in the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/base/Exceptions.h"
#include "toolkit/graphics/TIcon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const TIcon icon = TIcon::FromIco({data, size}, "FUZZ");
    const auto pixels = static_cast<std::size_t>(icon.Width()) * static_cast<std::size_t>(icon.Height());
    if (icon.Empty() || pixels / 2 > size) std::abort();
  } catch (const EReadError&) {
  }
  return 0;
}
