// TBitmap::FromBmp, on its own so that a program which only draws the
// pictures it was built with (TBitmap::FromResource) links no decoder.
#include <cstdint>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/LittleEndian.h"
#include "toolkit/graphics/TBitmap.h"

TBitmap TBitmap::FromBmp(std::span<const std::uint8_t> file, const std::string& what) {
  auto fail = [&](const std::string& why) { return EReadError("Bitmap " + what + " is unreadable: " + why); };
  // The 14-byte file header plus the 40-byte info header; once both are known to be there, the
  // fixed-offset reads below stay inside the file.
  constexpr std::size_t kHeaders = 54;
  if (file.size() < kHeaders || file[0] != 'B' || file[1] != 'M') throw fail("no BMP signature");
  const std::uint32_t offset = ReadLe32(file, 10);
  const auto width = static_cast<std::int32_t>(ReadLe32(file, 18));
  const auto height = static_cast<std::int32_t>(ReadLe32(file, 22));
  if (ReadLe32(file, 14) < 40 || ReadLe16(file, 28) != 24 || ReadLe32(file, 30) != 0)
    throw fail("not an uncompressed 24-bit picture");
  // A negative height, BMP's mark for rows stored top-down, is refused here, so the copy loop can
  // rely on bottom-up order.
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) throw fail("bad size");
  // Each stored row is padded to a multiple of four bytes: at width 5, 15 bytes of pixels take (15
  // + 3) & ~3 = 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // The offset is compared first because the unsigned subtraction would wrap if it lay past the
  // end.
  if (offset > file.size() || file.size() - offset < rowBytes * static_cast<std::size_t>(height))
    throw fail("pixel data cut short");

  std::vector<TColor> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t row = 0; row < height; ++row) {
    // Rows are stored bottom-up.
    const std::size_t src = offset + rowBytes * static_cast<std::size_t>(height - 1 - row);
    for (std::int32_t x = 0; x < width; ++x) {
      // Bytes are stored blue, green, red, hence the reversed indices.
      const std::size_t p = src + static_cast<std::size_t>(x) * 3;
      pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          RGB(file[p + 2], file[p + 1], file[p]);
    }
  }
  return {width, height, std::move(pixels)};
}
