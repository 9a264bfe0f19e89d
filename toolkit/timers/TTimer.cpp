#include "toolkit/timers/TTimer.h"

#include "toolkit/properties/ComponentClass.h"
#include "toolkit/loop/MessageLoop.h"

TTimer::TTimer(MessageLoop& loop) : loop_(loop) { loop_.AddTimer(this); }

TTimer::~TTimer() { loop_.RemoveTimer(this); }

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Restart();
}

void TTimer::SetInterval(std::uint32_t v) {
  if (v == interval_) return;
  interval_ = v;
  Restart();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  Restart();
}

void TTimer::Restart() {
  deadline_.reset();
  if (enabled_ && interval_ != 0 && onTimer_) deadline_ = loop_.Now() + Millis(interval_);
}

void TTimer::Tick() {
  if (!deadline_) return;
  // The next period follows on from this one; periods missed while a handler
  // ran without a loop collapse into this one tick.
  const Millis now = loop_.Now();
  Millis next = *deadline_ + Millis(interval_);
  if (next <= now) next = now + Millis(interval_);
  deadline_ = next;
  // The handler may destroy this timer: it runs from a copy, and nothing of
  // the timer is touched after it.
  const TNotifyEvent handler = onTimer_;
  handler(this);
}

const ComponentClass& TTimer::Class() {
  static const ComponentClass kClass(
      "TTimer", nullptr, [](MessageLoop& loop) { return std::make_unique<TTimer>(loop); },
      {
          Property<TTimer>("Enabled", [](TTimer& t, const LayoutValue& v) { t.SetEnabled(v.Bool()); }),
          Property<TTimer>("Interval",
                           [](TTimer& t, const LayoutValue& v) {
                             if (v.Int() < 0) v.Fail("Interval cannot be negative");
                             t.SetInterval(static_cast<std::uint32_t>(v.Int()));
                           }),
          Property<TTimer>("OnTimer",
                           [](TTimer& t, const LayoutValue& v) { t.SetOnTimer(v.NotifyHandler()); }),
      });
  return kClass;
}
