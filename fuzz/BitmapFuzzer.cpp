// Any bytes as a BMP file. Refusing them is fine; a decoded picture must not
// be empty nor hold more pixels than the file has bytes for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/base/Exceptions.h"
#include "toolkit/graphics/TBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const TBitmap picture = TBitmap::FromBmp({data, size}, "FUZZ");
    const auto pixels =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    if (picture.Empty() || pixels * 3 > size) std::abort();
  } catch (const EReadError&) {
  }
  return 0;
}
