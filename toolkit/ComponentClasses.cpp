// The classes a stored layout can name. A new class is made known here.
#include <array>

#include "ComponentClass.h"
#include "TButton.h"
#include "TImage.h"
#include "TLabel.h"
#include "TProgressBar.h"
#include "TTimer.h"

const ComponentClass* FindComponentClass(const std::string& name) {
  static const std::array kClasses{&TImage::Class(), &TLabel::Class(), &TProgressBar::Class(),
                                   &TButton::Class(), &TTimer::Class()};
  for (const ComponentClass* c : kClasses)
    if (c->Name() == name) return c;
  return nullptr;
}
