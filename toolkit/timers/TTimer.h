#pragma once
// A timer: a deadline the message loop watches, ticking every Interval
// milliseconds while Enabled, Interval and OnTimer allow it. No threads.
#include <cstdint>
#include <optional>

#include "toolkit/base/TComponent.h"
#include "toolkit/base/Types.h"
#include "toolkit/loop/LoopTimer.h"

class ComponentClass;
class MessageLoop;

class TTimer : public TComponent, public LoopTimer {
 public:
  explicit TTimer(MessageLoop& loop);
  ~TTimer() override;
  static const ComponentClass& Class();

  [[nodiscard]] bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  [[nodiscard]] std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t v);
  [[nodiscard]] const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // When the running period ends; empty while the timer is stopped.
  [[nodiscard]] std::optional<Millis> Deadline() const override { return deadline_; }
  void Tick() override;

 private:
  // Stops the running period and starts a new one from now if the timer may run.
  void Restart();

  MessageLoop& loop_;
  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  TNotifyEvent onTimer_;
  std::optional<Millis> deadline_;
};
