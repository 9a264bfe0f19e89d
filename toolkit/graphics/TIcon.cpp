/*
 * Gathers an icon from built-in pictures, viewing their pixels where they lie. The picture with
 * the exact name is added first, which makes it the main one.
 */
#include "toolkit/graphics/TIcon.h"

#include <algorithm>

#include "toolkit/graphics/Resources.h"

TIcon TIcon::FromResources(const std::string& name) {
  TIcon icon;
  auto add = [&](const std::string& size) {
    const PictureResource& picture = FindPicture(size);
    icon.Add({picture.Width,
              picture.Height,
              {picture.Pixels,
               static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height)}});
  };
  if (HasPicture(name)) add(name);
  // Names come sorted as text, so `_128` precedes `_16`; where two pictures have the same size,
  // the earlier one stays.
  for (const std::string& size : PictureNamesStartingWith(name + "_")) add(size);
  return icon;
}

void TIcon::Add(const IconSize& size) {
  const bool known = std::any_of(sizes_.begin(), sizes_.end(), [&](const IconSize& have) {
    return have.Width == size.Width && have.Height == size.Height;
  });
  if (!known) sizes_.push_back(size);
}

std::span<const std::uint32_t> TIcon::Pixels() const {
  return Empty() ? std::span<const std::uint32_t>{} : sizes_.front().Pixels;
}
