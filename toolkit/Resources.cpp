/*
 * Keeps two maps keyed by name, one of byte spans and one of pictures, which the registration
 * constructors fill and the lookups read. Names match exactly, case included, and registering a
 * name again replaces its earlier entry.
 */
#include "Resources.h"

#include <map>

#include "Exceptions.h"

namespace {
// A function-local static is built on first use, so a registration object in another source file
// may be initialised before this file's own statics.
std::map<std::string, std::span<const std::uint8_t>>& Table() {
  static std::map<std::string, std::span<const std::uint8_t>> table;
  return table;
}

std::map<std::string, PictureResource>& Pictures() {
  static std::map<std::string, PictureResource> pictures;
  return pictures;
}

template <typename Value>
std::vector<std::string> NamesStartingWith(const std::map<std::string, Value>& table,
                                           const std::string& prefix) {
  std::vector<std::string> names;
  // Keys are sorted, so the matches are adjacent: the walk starts at the first key not below the
  // prefix and ends at the first key without it. An empty prefix yields every name.
  for (auto it = table.lower_bound(prefix); it != table.end() && it->first.starts_with(prefix); ++it)
    names.push_back(it->first);
  return names;
}
}  // namespace

ResourceRegistration::ResourceRegistration(const char* name, const std::uint8_t* data, std::size_t size) {
  // Only pointer and length are kept, so the bytes must stay alive as long as lookups may return
  // them.
  Table()[name] = {data, size};
}

std::span<const std::uint8_t> FindResource(const std::string& name) {
  const auto it = Table().find(name);
  if (it == Table().end()) throw EResNotFound(name);
  return it->second;
}

bool HasResource(const std::string& name) { return Table().contains(name); }

std::vector<std::string> ResourceNamesStartingWith(const std::string& prefix) {
  return NamesStartingWith(Table(), prefix);
}

PictureRegistration::PictureRegistration(const char* name, const PictureResource& picture) {
  Pictures()[name] = picture;
}

const PictureResource& FindPicture(const std::string& name) {
  const auto it = Pictures().find(name);
  if (it == Pictures().end()) throw EResNotFound(name);
  return it->second;
}

bool HasPicture(const std::string& name) { return Pictures().contains(name); }

std::vector<std::string> PictureNamesStartingWith(const std::string& prefix) {
  return NamesStartingWith(Pictures(), prefix);
}
