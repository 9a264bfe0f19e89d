/*
 * Makes bitmaps from given pixels or from built-in pictures, and finds the stretches free of the
 * key colour. Pixels and runs are read through spans, while separate shared pointers keep alive
 * what was allocated at run time; for data lying in the program those pointers stay null. Copies
 * therefore share storage, and a move has to clear the spans along with the pointers.
 */
#include "toolkit/graphics/TBitmap.h"

#include <stdexcept>
#include <utility>

#include "toolkit/graphics/PackedPixels.h"
#include "toolkit/graphics/Resources.h"

struct TBitmap::RunStore {
  std::vector<Run> runs;
  std::vector<std::uint32_t> rowRuns;
};

TBitmap::TBitmap(int width, int height, std::vector<TColor> pixels) : width_(width), height_(height) {
  // The signs are tested first because the casts wrap: -1 by -1 would multiply to 1 and accept a
  // single pixel.
  if (width < 0 || height < 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("TBitmap: pixel count does not match its size");
  auto store = std::make_shared<const std::vector<TColor>>(std::move(pixels));
  pixels_ = *store;
  pixelStore_ = std::move(store);
}

TBitmap::TBitmap(TBitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::exchange(other.pixels_, {})),
      pixelStore_(std::move(other.pixelStore_)),
      runs_(std::exchange(other.runs_, {})),
      rowRuns_(std::exchange(other.rowRuns_, {})),
      runStore_(std::move(other.runStore_)) {}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::exchange(other.pixels_, {});
    pixelStore_ = std::move(other.pixelStore_);
    runs_ = std::exchange(other.runs_, {});
    rowRuns_ = std::exchange(other.rowRuns_, {});
    runStore_ = std::move(other.runStore_);
  }
  return *this;
}

TBitmap TBitmap::FromResource(const std::string& name) {
  const PictureResource& picture = FindPicture(name);
  TBitmap bitmap;
  bitmap.width_ = picture.Width;
  bitmap.height_ = picture.Height;
  const std::size_t count =
      static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height);
  if (picture.Pixels != nullptr) {
    bitmap.pixels_ = {picture.Pixels, count};
  } else {
    // Not zeroed first: unpacking writes every pixel or throws.
    std::shared_ptr<TColor[]> store(new TColor[count]);
    UnpackPixels(picture.Palette, picture.PackedRuns, picture.Width, {store.get(), count});
    bitmap.pixels_ = {store.get(), count};
    bitmap.pixelStore_ = std::move(store);
  }
  if (picture.Runs != nullptr && picture.RowRuns != nullptr) {
    const auto rows = static_cast<std::size_t>(picture.Height);
    // One entry more than there are rows: the last is the total number of runs, which gives runs_
    // its length.
    bitmap.rowRuns_ = {picture.RowRuns, rows + 1};
    bitmap.runs_ = {picture.Runs, picture.RowRuns[rows]};
  }
  return bitmap;
}

void TBitmap::FindRuns() const {
  auto store = std::make_shared<RunStore>();
  const TColor key = KeyColor();
  store->rowRuns.reserve(static_cast<std::size_t>(height_) + 1);
  for (int row = 0; row < height_; ++row) {
    store->rowRuns.push_back(static_cast<std::uint32_t>(store->runs.size()));
    const TColor* p = Row(row);
    // With key K, the row K A A K B gives [1, 3) and [4, 5). Key pixels ending a row leave begin
    // equal to width_, so no empty run is stored.
    for (int x = 0; x < width_;) {
      while (x < width_ && p[x] == key) ++x;
      const int begin = x;
      while (x < width_ && p[x] != key) ++x;
      if (x > begin) store->runs.push_back({begin, x});
    }
  }
  store->rowRuns.push_back(static_cast<std::uint32_t>(store->runs.size()));
  // Spans are taken only now, as growing the vectors could have moved their elements, and before
  // the store is moved away. A filled rowRuns_ keeps Runs() from searching again.
  runs_ = store->runs;
  rowRuns_ = store->rowRuns;
  runStore_ = std::move(store);
}
