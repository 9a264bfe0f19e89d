#pragma once
// A class a stored layout can name: how to make one, and the table of the
// properties it takes. A class's table holds its own properties; those of
// the class it derives from are looked up there.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "toolkit/properties/LayoutValue.h"
#include "toolkit/base/TComponent.h"

class MessageLoop;

class ComponentClass {
 public:
  using Setter = std::function<void(TComponent&, const LayoutValue&)>;
  using Factory = std::function<std::unique_ptr<TComponent>(MessageLoop&)>;

  // `create` is empty for a class a layout cannot make itself (a form, a
  // base class).
  ComponentClass(std::string name, const ComponentClass* base, Factory create,
                 std::map<std::string, Setter> properties)
      : name_(std::move(name)), base_(base), create_(std::move(create)), properties_(std::move(properties)) {}

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] bool CanCreate() const { return static_cast<bool>(create_); }
  [[nodiscard]] std::unique_ptr<TComponent> Create(MessageLoop& loop) const { return create_(loop); }
  // The property's setter, from this class or one it derives from; nothing
  // when no class in the line has it.
  [[nodiscard]] const Setter* FindProperty(const std::string& property) const {
    for (const ComponentClass* c = this; c != nullptr; c = c->base_) {
      const auto it = c->properties_.find(property);
      if (it != c->properties_.end()) return &it->second;
    }
    return nullptr;
  }

 private:
  std::string name_;
  const ComponentClass* base_;
  Factory create_;
  std::map<std::string, Setter> properties_;
};

// One row of a class's property table: `set(T&, const LayoutValue&)` applied
// to components of class T.
template <class T, class F>
std::pair<const std::string, ComponentClass::Setter> Property(std::string name, F set) {
  return {std::move(name), [set](TComponent& c, const LayoutValue& v) { set(static_cast<T&>(c), v); }};
}

// The factory of a class made with no arguments.
template <class T>
std::unique_ptr<TComponent> MakeComponent(MessageLoop& /*loop*/) {
  return std::make_unique<T>();
}
