#pragma once
// A font description. On Linux every name is drawn with the sans-serif face
// built into the program, on Windows in the font it names; Height follows the
// usual rule: negative is the character height in pixels without internal
// leading.
#include <string>

#include "toolkit/base/Types.h"

struct TFont {
  // The classic dialog font, which message boxes show.
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clWindowText;
  bool operator==(const TFont&) const = default;
};
