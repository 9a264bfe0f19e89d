#include "toolkit/base/Exceptions.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <variant>

namespace {
// The standard library's failures that the program's libraries throw, by
// name, each after those derived from it, so that the first that matches is
// the most derived. A table, not the runtime's demangler, which would add a
// sixth to a page's download.
template <typename E>
bool Is(const std::exception& e) {
  return dynamic_cast<const E*>(&e) != nullptr;
}
struct Named {
  bool (*is)(const std::exception&);
  const char* name;
};
constexpr Named kStandard[] = {
    {Is<std::bad_array_new_length>, "std::bad_array_new_length"},
    {Is<std::system_error>, "std::system_error"},
    {Is<std::invalid_argument>, "std::invalid_argument"},
    {Is<std::domain_error>, "std::domain_error"},
    {Is<std::length_error>, "std::length_error"},
    {Is<std::out_of_range>, "std::out_of_range"},
    {Is<std::logic_error>, "std::logic_error"},
    {Is<std::range_error>, "std::range_error"},
    {Is<std::overflow_error>, "std::overflow_error"},
    {Is<std::underflow_error>, "std::underflow_error"},
    {Is<std::runtime_error>, "std::runtime_error"},
    {Is<std::bad_cast>, "std::bad_cast"},
    {Is<std::bad_typeid>, "std::bad_typeid"},
    {Is<std::bad_function_call>, "std::bad_function_call"},
    {Is<std::bad_optional_access>, "std::bad_optional_access"},
    {Is<std::bad_variant_access>, "std::bad_variant_access"},
    {Is<std::bad_weak_ptr>, "std::bad_weak_ptr"},
    {Is<std::bad_exception>, "std::bad_exception"},
};
}  // namespace

std::string ExceptionClassName(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->ClassName();
  if (Is<std::bad_alloc>(e)) return "EOutOfMemory";
  for (const Named& n : kStandard)
    if (n.is(e)) return n.name;
  // Another library's class: its name as the compiler recorded it.
  return typeid(e).name();
}
