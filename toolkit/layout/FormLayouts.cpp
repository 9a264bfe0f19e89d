/*
 * Keeps layouts in two places: a map filled while the program runs, and a linked list of static
 * registration objects. LoadFormLayout asks the map first, then the list, and runs the layout it
 * finds on the form.
 */
#include "toolkit/layout/FormLayouts.h"

#include <cctype>
#include <map>

#include "toolkit/base/Exceptions.h"

namespace {
std::map<std::string, FormLayout>& Layouts() {
  // Created on first use, so it exists even if a layout is registered during static
  // initialisation.
  static std::map<std::string, FormLayout> layouts;
  return layouts;
}

// The static registrations, the last one made first. Constant-initialised, so
// it is there before the first registration's constructor runs.
constinit const FormLayoutRegistration* staticLayouts = nullptr;

// The cast to unsigned char is needed because toupper is undefined for negative values.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Layouts are stored as resources named after the class, in upper case.
std::string ResourceName(const std::string& className) {
  std::string name = className;
  for (char& c : name) c = Upper(c);
  return name;
}

bool SameName(const char* className, const std::string& name) {
  std::size_t i = 0;
  for (; className[i] != '\0'; ++i)
    if (i == name.size() || Upper(className[i]) != Upper(name[i])) return false;
  // Both names must end together: "TForm" does not match "TForm1".
  return i == name.size();
}
}  // namespace

FormLayoutRegistration::FormLayoutRegistration(const char* className, Load load) noexcept
    : className_(className), load_(load), next_(staticLayouts) {
  // Each registration goes to the front, so of two for the same class Find returns the one
  // constructed last.
  staticLayouts = this;
}

const FormLayoutRegistration* FormLayoutRegistration::Find(const std::string& className) {
  for (const FormLayoutRegistration* r = staticLayouts; r != nullptr; r = r->next_)
    if (SameName(r->className_, className)) return r;
  return nullptr;
}

void RegisterFormLayout(const std::string& className, FormLayout layout) {
  // Registering a class again replaces its earlier layout.
  Layouts()[ResourceName(className)] = std::move(layout);
}

void LoadFormLayout(TForm& form, const std::string& className) {
  const std::string name = ResourceName(className);
  if (const auto it = Layouts().find(name); it != Layouts().end()) {
    it->second(form);
    return;
  }
  const FormLayoutRegistration* registration = FormLayoutRegistration::Find(name);
  if (registration == nullptr) throw EResNotFound(name);
  (*registration)(form);
}
