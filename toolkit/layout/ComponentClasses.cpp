/*
 * Looks a component class up by its exact name, letter case included, in a fixed table built on
 * the first call; the layout reader creates components only from classes found here.
 */
#include "toolkit/layout/ComponentClasses.h"

#include <array>

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/widgets/TButton.h"
#include "toolkit/widgets/TImage.h"
#include "toolkit/widgets/TLabel.h"
#include "toolkit/widgets/TProgressBar.h"
#include "toolkit/timers/TTimer.h"

// A new class is made known here.
const ComponentClass* FindComponentClass(const std::string& name) {
  static const std::array kClasses{&TImage::Class(), &TLabel::Class(), &TProgressBar::Class(),
                                   &TButton::Class(), &TTimer::Class()};
  for (const ComponentClass* c : kClasses)
    if (c->Name() == name) return c;
  return nullptr;
}
