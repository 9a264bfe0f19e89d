#include "toolkit/layout/FormLayouts.h"

#include <cctype>
#include <map>

#include "toolkit/base/Exceptions.h"

namespace {
std::map<std::string, FormLayout>& Layouts() {
  static std::map<std::string, FormLayout> layouts;
  return layouts;
}

// Layouts are stored as resources named after the class, in upper case.
std::string ResourceName(const std::string& className) {
  std::string name = className;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
}  // namespace

void RegisterFormLayout(const std::string& className, FormLayout layout) {
  Layouts()[ResourceName(className)] = std::move(layout);
}

void LoadFormLayout(TForm& form, const std::string& className) {
  const std::string name = ResourceName(className);
  const auto it = Layouts().find(name);
  if (it == Layouts().end()) throw EResNotFound(name);
  it->second(form);
}
