/*
 * Turns names from a stored layout into typed access to a form class. MethodTable keeps three
 * maps, for members, notify handlers and key handlers, and casts the TForm it is given to its own
 * form class before using an entry. An unknown name is reported by the return value, so the caller
 * decides how to fail, while a component of the wrong class throws.
 */
#pragma once
// How a stored layout reaches a form class: its members by name and its
// handler methods by name.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/base/Exceptions.h"
#include "toolkit/widgets/TForm.h"

class FormBinder {
 public:
  FormBinder() = default;
  FormBinder(const FormBinder&) = delete;
  FormBinder& operator=(const FormBinder&) = delete;
  virtual ~FormBinder() = default;

  // Stores the component in the form's member of that name; false when the
  // form has no such member.
  virtual bool BindMember(TForm& form, const std::string& name, TComponent& component) const = 0;
  [[nodiscard]] virtual std::optional<TNotifyEvent> NotifyHandler(TForm& form,
                                                                  const std::string& name) const = 0;
  [[nodiscard]] virtual std::optional<TKeyEvent> KeyHandler(TForm& form, const std::string& name) const = 0;
};

// The binder of one form class, listing its members and handler methods.
template <class Form>
class MethodTable final : public FormBinder {
 public:
  using Binding = std::function<void(Form&, TComponent&)>;
  using NotifyMethod = void (Form::*)(TObject*);
  using KeyMethod = void (Form::*)(TObject*, Word&, TShiftState);

  // Makes one entry for the constructor's member list. T is deduced from the member pointer, so
  // the binding knows which class the component must have.
  template <class T>
  static std::pair<std::string, Binding> Member(const std::string& name, T* Form::*member) {
    // The name is captured by value because the binding outlives this call and needs it for its
    // error message.
    return {name, [name, member](Form& form, TComponent& component) {
              auto* typed = dynamic_cast<T*>(&component);
              if (typed == nullptr) throw EReadError("Member " + name + " has another class");
              form.*member = typed;
            }};
  }

  // The members become a map, so of two entries with the same name only one is kept.
  MethodTable(std::vector<std::pair<std::string, Binding>> members,
              std::map<std::string, NotifyMethod> notifyHandlers,
              std::map<std::string, KeyMethod> keyHandlers)
      : members_(members.begin(), members.end()),
        notify_(std::move(notifyHandlers)),
        key_(std::move(keyHandlers)) {}

  bool BindMember(TForm& form, const std::string& name, TComponent& component) const override {
    const auto it = members_.find(name);
    if (it == members_.end()) return false;
    // The reference cast throws std::bad_cast if the form is not a Form, so a table must be used
    // with its own form class.
    it->second(dynamic_cast<Form&>(form), component);
    return true;
  }

  [[nodiscard]] std::optional<TNotifyEvent> NotifyHandler(TForm& form,
                                                          const std::string& name) const override {
    const auto it = notify_.find(name);
    if (it == notify_.end()) return std::nullopt;
    // The returned handler holds a plain pointer to the form and must not be called after the form
    // is gone.
    auto* self = &dynamic_cast<Form&>(form);
    const NotifyMethod method = it->second;
    return TNotifyEvent([self, method](TObject* sender) { (self->*method)(sender); });
  }

  [[nodiscard]] std::optional<TKeyEvent> KeyHandler(TForm& form, const std::string& name) const override {
    const auto it = key_.find(name);
    if (it == key_.end()) return std::nullopt;
    auto* self = &dynamic_cast<Form&>(form);
    const KeyMethod method = it->second;
    // The key is passed on by reference, so a change made by the form's method reaches the caller.
    return TKeyEvent([self, method](TObject* sender, Word& key, TShiftState shift) {
      (self->*method)(sender, key, shift);
    });
  }

 private:
  std::map<std::string, Binding> members_;
  std::map<std::string, NotifyMethod> notify_;
  std::map<std::string, KeyMethod> key_;
};
