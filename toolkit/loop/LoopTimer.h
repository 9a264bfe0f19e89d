#pragma once
// A timer as the message loop sees it: a deadline, and what to do when it
// has passed.
#include <optional>

#include "toolkit/base/Types.h"

class LoopTimer {
 public:
  LoopTimer() = default;
  LoopTimer(const LoopTimer&) = delete;
  LoopTimer& operator=(const LoopTimer&) = delete;
  virtual ~LoopTimer() = default;

  // When the running period ends; nothing while the timer is stopped.
  [[nodiscard]] virtual std::optional<Millis> Deadline() const = 0;
  // Called once the deadline has passed.
  virtual void Tick() = 0;
};
