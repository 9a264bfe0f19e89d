#pragma once
// Data built into the program (layouts, pictures), found by resource name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/graphics/PixelRun.h"

// Throws EResNotFound ("Ressource NAME nicht gefunden") when there is none.
std::span<const std::uint8_t> FindResource(const std::string& name);

// Generated code registers each embedded file through a static instance. A
// registration allocates nothing, so none can fail before main: each instance
// is a node of a list the finders read, holding only what it is given, which
// lives as long as the program.
class ResourceRegistration {
 public:
  ResourceRegistration(const char* name, const std::uint8_t* data, std::size_t size) noexcept;
  ResourceRegistration(const ResourceRegistration&) = delete;
  ResourceRegistration& operator=(const ResourceRegistration&) = delete;

 private:
  friend std::span<const std::uint8_t> FindResource(const std::string& name);
  const char* name_;
  std::span<const std::uint8_t> data_;
  const ResourceRegistration* next_;
};

// A picture converted when the program was built (embed_picture in
// cmake/Embed.cmake), read-only, top row first: an icon size's 0xAARRGGBB
// pixels or a TBitmap's 0x00RRGGBB, one 32-bit word each, or a TBitmap's
// pixels packed (PackedPixels.h) where the program's size counts most.
struct PictureResource {
  int Width = 0;
  int Height = 0;
  // The pixels as they are; null where they are packed.
  const std::uint32_t* Pixels = nullptr;
  // Packed pixels: the colours and runs of them; empty where Pixels are.
  std::span<const std::uint32_t> Palette;
  std::span<const std::uint8_t> PackedRuns;
  // For a TBitmap, the runs without its key colour worked out at build time:
  // row y's are Runs[RowRuns[y]] up to Runs[RowRuns[y + 1]]. Null for an icon size.
  const PixelRun* Runs = nullptr;
  const std::uint32_t* RowRuns = nullptr;
};

// Pictures have their own names, apart from the files above. Throws
// EResNotFound ("Ressource NAME nicht gefunden") when there is none.
const PictureResource& FindPicture(const std::string& name);
[[nodiscard]] bool HasPicture(const std::string& name);
// The names of the pictures that start with `prefix`, in order.
[[nodiscard]] std::vector<std::string> PictureNamesStartingWith(const std::string& prefix);

// Generated code registers each converted picture through a static instance,
// a node of a list as ResourceRegistration is.
class PictureRegistration {
 public:
  PictureRegistration(const char* name, const PictureResource& picture) noexcept;
  PictureRegistration(const PictureRegistration&) = delete;
  PictureRegistration& operator=(const PictureRegistration&) = delete;

  // The next registration in the list, the one made before this.
  [[nodiscard]] const PictureRegistration* Next() const { return next_; }
  [[nodiscard]] const char* Name() const { return name_; }
  [[nodiscard]] const PictureResource& Picture() const { return picture_; }

 private:
  const char* name_;
  PictureResource picture_;
  const PictureRegistration* next_;
};
