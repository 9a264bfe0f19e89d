#pragma once
// Stored layouts of forms, found by the form's class name. Creating a form
// builds its controls and binds its handlers from the layout registered for
// its class.
#include <functional>
#include <string>

class TForm;

using FormLayout = std::function<void(TForm& form)>;

// Registers a layout while the program runs (tests, tools); it wins over a
// static registration of the same class.
void RegisterFormLayout(const std::string& className, FormLayout layout);
// Throws "Ressource <CLASSNAME> nicht gefunden" when no layout is registered.
void LoadFormLayout(TForm& form, const std::string& className);

// Registers a layout from a static instance, before main runs. It allocates
// nothing, so it cannot fail where no handler would see it: each instance is a
// node of a list that LoadFormLayout reads, and holds only what it is given.
class FormLayoutRegistration {
 public:
  using Load = void (*)(TForm& form);
  // `className` must live as long as the program (a literal, a class's name).
  FormLayoutRegistration(const char* className, Load load) noexcept;
  FormLayoutRegistration(const FormLayoutRegistration&) = delete;
  FormLayoutRegistration& operator=(const FormLayoutRegistration&) = delete;

  // The registration for `className` (in any letter case), or null.
  static const FormLayoutRegistration* Find(const std::string& className);
  void operator()(TForm& form) const { load_(form); }

 private:
  const char* className_;
  Load load_;
  const FormLayoutRegistration* next_;
};
