#pragma once
// The handlers a layout's values may name: the methods of the form the
// layout builds, found by name.
#include <optional>
#include <string>

#include "toolkit/base/Events.h"

class HandlerNames {
 public:
  HandlerNames() = default;
  HandlerNames(const HandlerNames&) = delete;
  HandlerNames& operator=(const HandlerNames&) = delete;
  virtual ~HandlerNames() = default;

  // Nothing where the form has no handler of that name and kind.
  [[nodiscard]] virtual std::optional<TNotifyEvent> NotifyHandler(const std::string& name) const = 0;
  [[nodiscard]] virtual std::optional<TKeyEvent> KeyHandler(const std::string& name) const = 0;
};
