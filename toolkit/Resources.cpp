#include "Resources.h"

#include <map>

#include "Exceptions.h"

namespace {
std::map<std::string, std::span<const std::uint8_t>>& Table() {
  static std::map<std::string, std::span<const std::uint8_t>> table;
  return table;
}
}  // namespace

ResourceRegistration::ResourceRegistration(const char* name, const std::uint8_t* data, std::size_t size) {
  Table()[name] = {data, size};
}

std::span<const std::uint8_t> FindResource(const std::string& name) {
  const auto it = Table().find(name);
  if (it == Table().end()) throw EResNotFound(name);
  return it->second;
}

bool HasResource(const std::string& name) { return Table().contains(name); }

std::vector<std::string> ResourceNamesStartingWith(const std::string& prefix) {
  std::vector<std::string> names;
  for (auto it = Table().lower_bound(prefix); it != Table().end() && it->first.starts_with(prefix); ++it)
    names.push_back(it->first);
  return names;
}
