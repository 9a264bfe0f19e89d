#include "toolkit/graphics/Resources.h"

#include <algorithm>

#include "toolkit/base/Exceptions.h"

namespace {
// The static registrations, the last one made first. Constant-initialised, so
// they are there before the first registration's constructor runs.
constinit const ResourceRegistration* resources = nullptr;
constinit const PictureRegistration* pictures = nullptr;

// The picture registered last under `name`, as a later registration replaces
// an earlier one; null where there is none.
const PictureRegistration* Picture(const std::string& name) {
  for (const PictureRegistration* p = pictures; p != nullptr; p = p->Next())
    if (name == p->Name()) return p;
  return nullptr;
}
}  // namespace

ResourceRegistration::ResourceRegistration(const char* name, const std::uint8_t* data,
                                           std::size_t size) noexcept
    : name_(name), data_(data, size), next_(resources) {
  resources = this;
}

std::span<const std::uint8_t> FindResource(const std::string& name) {
  for (const ResourceRegistration* r = resources; r != nullptr; r = r->next_)
    if (name == r->name_) return r->data_;
  throw EResNotFound(name);
}

PictureRegistration::PictureRegistration(const char* name, const PictureResource& picture) noexcept
    : name_(name), picture_(picture), next_(pictures) {
  pictures = this;
}

const PictureResource& FindPicture(const std::string& name) {
  const PictureRegistration* p = Picture(name);
  if (p == nullptr) throw EResNotFound(name);
  return p->Picture();
}

bool HasPicture(const std::string& name) { return Picture(name) != nullptr; }

std::vector<std::string> PictureNamesStartingWith(const std::string& prefix) {
  std::vector<std::string> names;
  for (const PictureRegistration* p = pictures; p != nullptr; p = p->Next())
    if (std::string_view(p->Name()).starts_with(prefix)) names.emplace_back(p->Name());
  std::sort(names.begin(), names.end());
  // A name registered twice counts once.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}
