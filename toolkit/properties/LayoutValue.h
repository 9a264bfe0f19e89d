#pragma once
// One value of a stored layout as the property it is set to sees it: a number,
// a 'text' or a name, with conversions that throw EPropertyValue when the value
// does not fit. The layout reader adds the line to that report.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "toolkit/base/Events.h"
#include "toolkit/base/Types.h"
#include "toolkit/properties/HandlerNames.h"

// A value a property cannot take, or a property that does not fit the rest.
class EPropertyValue : public std::runtime_error {
 public:
  EPropertyValue(std::string property, const std::string& why)
      : std::runtime_error(why), property_(std::move(property)) {}
  [[nodiscard]] const std::string& Property() const { return property_; }

 private:
  std::string property_;
};

class LayoutValue {
 public:
  enum class Kind : std::uint8_t { Number, Text, Name };

  // `handlers` resolves handler names.
  LayoutValue(Kind kind, std::int64_t number, std::string text, std::string property,
              const HandlerNames& handlers)
      : kind_(kind),
        number_(number),
        text_(std::move(text)),
        property_(std::move(property)),
        handlers_(handlers) {}

  [[nodiscard]] const std::string& Property() const { return property_; }
  [[nodiscard]] std::int32_t Int() const;
  [[nodiscard]] std::int32_t IntAtLeast(std::int32_t least) const;
  [[nodiscard]] std::int32_t IntWithin(std::int32_t least, std::int32_t most) const;
  [[nodiscard]] bool Bool() const;
  [[nodiscard]] std::string Text() const;
  [[nodiscard]] std::string Name() const;
  // A number, or a colour's name.
  [[nodiscard]] TColor Color() const;
  // The form's handler methods of that name.
  [[nodiscard]] TNotifyEvent NotifyHandler() const;
  [[nodiscard]] TKeyEvent KeyHandler() const;

  [[noreturn]] void Fail(const std::string& why) const { throw EPropertyValue(property_, why); }

 private:
  Kind kind_;
  std::int64_t number_;
  std::string text_;  // the text, or the name
  std::string property_;
  const HandlerNames& handlers_;
};
