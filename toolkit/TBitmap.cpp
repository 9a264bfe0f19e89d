/*
 * Decodes uncompressed 24-bit BMP data into a top-down pixel array and works out, on demand, which
 * stretches of each row differ from the key colour. FromBmp checks headers and sizes before it
 * reads a pixel, then hands the array to the constructor. Runs fills its cache inside a const
 * call, so a first call must not overlap with another from a second thread.
 */
#include "TBitmap.h"

#include <stdexcept>

#include "Exceptions.h"
#include "LittleEndian.h"

TBitmap::TBitmap(int width, int height, std::vector<TColor> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // The count comes from pixels_ because the parameter has already been moved from.
  if (width < 0 || height < 0 ||
      pixels_.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("TBitmap: pixel count does not match its size");
}

TBitmap TBitmap::FromBmp(std::span<const std::uint8_t> file, const std::string& what) {
  auto fail = [&](const std::string& why) { return EReadError("Bitmap " + what + " is unreadable: " + why); };
  constexpr std::size_t kHeaders = 54;
  if (file.size() < kHeaders || file[0] != 'B' || file[1] != 'M') throw fail("no BMP signature");
  const std::uint32_t offset = ReadLe32(file, 10);
  const auto width = static_cast<std::int32_t>(ReadLe32(file, 18));
  const auto height = static_cast<std::int32_t>(ReadLe32(file, 22));
  if (ReadLe32(file, 14) < 40 || ReadLe16(file, 28) != 24 || ReadLe32(file, 30) != 0)
    throw fail("not an uncompressed 24-bit picture");
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) throw fail("bad size");
  // File rows are padded to a multiple of 4 bytes: a width of 5 gives 15 + 3 = 18, rounded down to
  // 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  // Testing the offset first keeps the unsigned subtraction from wrapping round.
  if (offset > file.size() || file.size() - offset < rowBytes * static_cast<std::size_t>(height))
    throw fail("pixel data cut short");

  std::vector<TColor> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::int32_t row = 0; row < height; ++row) {
    // Rows are stored bottom-up.
    const std::size_t src = offset + rowBytes * static_cast<std::size_t>(height - 1 - row);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t p = src + static_cast<std::size_t>(x) * 3;
      // The file holds blue, green, red, hence the reversed indices.
      pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          RGB(file[p + 2], file[p + 1], file[p]);
    }
  }
  return {width, height, std::move(pixels)};
}

std::span<const TBitmap::Run> TBitmap::Runs(int y) const {
  if (rowRuns_.empty()) {
    const TColor key = KeyColor();
    rowRuns_.reserve(static_cast<std::size_t>(height_) + 1);
    for (int row = 0; row < height_; ++row) {
      rowRuns_.push_back(runs_.size());
      const TColor* p = Row(row);
      // With key K, the row K A A K B gives the runs [1, 3) and [4, 5).
      for (int x = 0; x < width_;) {
        while (x < width_ && p[x] == key) ++x;
        const int begin = x;
        while (x < width_ && p[x] != key) ++x;
        if (x > begin) runs_.push_back({begin, x});
      }
    }
    rowRuns_.push_back(runs_.size());
  }
  const auto row = static_cast<std::size_t>(y);
  // Equal neighbouring offsets mean a row of key colour only, which gives an empty span.
  return {runs_.data() + rowRuns_[row], rowRuns_[row + 1] - rowRuns_[row]};
}
