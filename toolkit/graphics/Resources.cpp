#include "toolkit/graphics/Resources.h"

#include <map>

#include "toolkit/base/Exceptions.h"

namespace {
std::map<std::string, std::span<const std::uint8_t>>& Table() {
  static std::map<std::string, std::span<const std::uint8_t>> table;
  return table;
}

std::map<std::string, PictureResource>& Pictures() {
  static std::map<std::string, PictureResource> pictures;
  return pictures;
}

template <typename Value>
const Value& Find(const std::map<std::string, Value>& table, const std::string& name) {
  const auto it = table.find(name);
  if (it == table.end()) throw EResNotFound(name);
  return it->second;
}
}  // namespace

ResourceRegistration::ResourceRegistration(const char* name, const std::uint8_t* data, std::size_t size) {
  Table()[name] = {data, size};
}

std::span<const std::uint8_t> FindResource(const std::string& name) { return Find(Table(), name); }

PictureRegistration::PictureRegistration(const char* name, const PictureResource& picture) {
  Pictures()[name] = picture;
}

const PictureResource& FindPicture(const std::string& name) { return Find(Pictures(), name); }

bool HasPicture(const std::string& name) { return Pictures().contains(name); }

std::vector<std::string> PictureNamesStartingWith(const std::string& prefix) {
  std::vector<std::string> names;
  for (auto it = Pictures().lower_bound(prefix); it != Pictures().end() && it->first.starts_with(prefix);
       ++it)
    names.push_back(it->first);
  return names;
}
