/*
 * Converts a stored layout value to the type a property asks for, checking its kind first and
 * leaving through Fail when it does not fit. The ranged integers build on Int, and colour names
 * and handlers on Name, so a value of the wrong kind is reported before any range check or lookup.
 */
#include "toolkit/properties/LayoutValue.h"

#include <limits>

// The range is tested in 64 bits, before the cast narrows: 2147483648 throws instead of turning
// negative.
std::int32_t LayoutValue::Int() const {
  if (kind_ != Kind::Number || number_ < std::numeric_limits<std::int32_t>::min() ||
      number_ > std::numeric_limits<std::int32_t>::max())
    Fail("expected a 32-bit number");
  return static_cast<std::int32_t>(number_);
}

std::int32_t LayoutValue::IntAtLeast(std::int32_t least) const {
  const std::int32_t n = Int();
  if (n < least) Fail(property_ + " must be at least " + std::to_string(least));
  return n;
}

std::int32_t LayoutValue::IntWithin(std::int32_t least, std::int32_t most) const {
  const std::int32_t n = Int();
  if (n < least || n > most)
    Fail(property_ + " must be between " + std::to_string(least) + " and " + std::to_string(most));
  return n;
}

bool LayoutValue::Bool() const {
  // The spelling must match exactly: true or TRUE throws.
  if (kind_ == Kind::Name && text_ == "True") return true;
  if (kind_ == Kind::Name && text_ == "False") return false;
  Fail("expected True or False");
}

std::string LayoutValue::Text() const {
  if (kind_ != Kind::Text) Fail("expected a 'text'");
  return text_;
}

std::string LayoutValue::Name() const {
  if (kind_ != Kind::Name) Fail("expected a name");
  return text_;
}

TColor LayoutValue::Color() const {
  // Int's signed range applies here too, so 4294967295 throws.
  if (kind_ == Kind::Number) return static_cast<TColor>(Int());
  const std::string name = Name();
  if (name == "clBtnFace") return clBtnFace;
  if (name == "clWindowText") return clWindowText;
  Fail("unknown colour " + name);
}

TNotifyEvent LayoutValue::NotifyHandler() const {
  auto handler = handlers_.NotifyHandler(Name());
  if (!handler) Fail("the form has no handler " + text_);
  return *handler;
}

TKeyEvent LayoutValue::KeyHandler() const {
  auto handler = handlers_.KeyHandler(Name());
  if (!handler) Fail("the form has no handler " + text_);
  return *handler;
}
