#pragma once
// Stored layouts of forms, found by the form's class name. Creating a form
// builds its controls and binds its handlers from the layout registered for
// its class.
#include <functional>
#include <string>

class TForm;

using FormLayout = std::function<void(TForm& form)>;

void RegisterFormLayout(const std::string& className, FormLayout layout);
// Throws "Ressource <CLASSNAME> nicht gefunden" when no layout is registered.
void LoadFormLayout(TForm& form, const std::string& className);

// Registers a layout from a static instance, before main runs.
struct FormLayoutRegistration {
  FormLayoutRegistration(const std::string& className, FormLayout layout) {
    RegisterFormLayout(className, std::move(layout));
  }
};
