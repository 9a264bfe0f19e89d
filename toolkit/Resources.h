#pragma once
// Data built into the program (layouts, pictures), found by resource name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Throws EResNotFound ("Ressource NAME nicht gefunden") when there is none.
std::span<const std::uint8_t> FindResource(const std::string& name);
[[nodiscard]] bool HasResource(const std::string& name);
// The names of the resources that start with `prefix`, in order.
[[nodiscard]] std::vector<std::string> ResourceNamesStartingWith(const std::string& prefix);

// Generated code registers each embedded file through a static instance.
struct ResourceRegistration {
  ResourceRegistration(const char* name, const std::uint8_t* data, std::size_t size);
};
