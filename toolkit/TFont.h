#pragma once
// A font description. On Linux every name is drawn with the sans-serif face
// built into the program, on Windows in the font it names; Height follows the
// usual rule: negative is the character height in pixels without internal
// leading.
#include <string>

#include "Types.h"

struct TFont {
  std::string Name = "Sans";
  int Height = -11;
  TColor Color = clWindowText;
  bool operator==(const TFont&) const = default;
};
