// Timers on the virtual clock: start values, when a change starts a new
// period, and which loop serves the ticks.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "tests/support/TestForm.h"

namespace {

// Scripts key presses and waits on a virtual clock, plays them through the loop and compares the
// exact tick times with expected lists. The script on ws_ and the key handler must be in place
// before Play() runs them. Tick handlers append the loop's time to the shared ticks_, which the
// tests check inside scripted steps or after Play(). Timer changes happen inside a key handler, so
// the moment of each change is known to the millisecond.
class TimerTest : public TestFormApp {
 protected:
  // A timer that records the virtual time of each tick.
  TTimer* AddRecordingTimer(std::uint32_t interval) {
    TTimer* timer = AddTimer();
    timer->SetInterval(interval);
    timer->SetOnTimer(Recorder());
    return timer;
  }
  // The handler holds the fixture's this pointer and ignores its sender, so ticks of several
  // timers would mix in one list.
  TNotifyEvent Recorder() {
    return [this](TObject*) { ticks_.push_back(app_.Loop().Now().count()); };
  }
  // Changes to timers are made by a handler, as in a program, so that the
  // loop waits for the new deadline.
  void OnKey(const std::function<void()>& change) {
    // The function is copied into the handler and outlives this call. What it captured by
    // reference must still exist when Play() runs it.
    form_->SetOnKeyDown([change](TObject*, Word&, TShiftState) { change(); });
  }

  std::vector<std::int64_t> ticks_;
};

TEST_F(TimerTest, NewTimerIsEnabledWithOneSecondAndWaitsForItsHandler) {
  TTimer* timer = AddTimer();
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 1000u);
  // Enabled with a valid interval is not enough: without a handler there is no deadline.
  EXPECT_FALSE(timer->Deadline());

  OnKey([&] {
    timer->SetOnTimer(Recorder());
    // The period counts from the assignment, not from creation: 300 + 1000 = 1300.
    EXPECT_EQ(timer->Deadline(), 1300ms);
  });
  ws_.Wait(300ms).KeyDown('A');
  // The script ends at 300 + 2100 = 2400 ms, after the tick at 2300 and before one at 3300.
  Idle(2100ms);
  EXPECT_FALSE(Play());
  EXPECT_EQ(ticks_, (std::vector<std::int64_t>{1300, 2300}));
}

// A timer ticking every 100 ms since 0 is changed at 250 ms; its deadline
// right after the change, and the ticks up to 430 ms, tell how it restarted.
struct RestartCase {
  const char* name;
  std::function<void(TTimer&)> change;
  // Empty when the change leaves the timer stopped.
  std::optional<Millis> deadline;
  std::vector<std::int64_t> ticksAfter;
};
// GoogleTest finds this by argument type and prints the name instead of the struct's bytes.
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class TimerRestartTest : public TimerTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(TimerRestartTest, ChangeStartsANewPeriodFromNow) {
  const RestartCase& c = GetParam();
  TTimer* timer = AddRecordingTimer(100);
  OnKey([&] {
    ASSERT_EQ(app_.Loop().Now(), 250ms);
    ASSERT_EQ(timer->Deadline(), 300ms);
    // Drops the ticks at 100 and 200, so that ticksAfter lists only those after the change.
    ticks_.clear();
    c.change(*timer);
    EXPECT_EQ(timer->Deadline(), c.deadline);
  });
  ws_.Wait(250ms).KeyDown('A');
  Idle(180ms);
  EXPECT_FALSE(Play());
  EXPECT_EQ(ticks_, c.ticksAfter);
}

// Writing the same Enabled or Interval keeps the deadline at 300, but assigning OnTimer again
// restarts even with the same handler: 250 + 100 = 350. With an interval of 40 the ticks are 290,
// 330, 370 and 410; the next, 450, is past the end at 430.
INSTANTIATE_TEST_SUITE_P(
    Changes, TimerRestartTest,
    ::testing::Values(
        RestartCase{"EnabledSame", [](TTimer& t) { t.SetEnabled(true); }, 300ms, {300, 400}},
        RestartCase{"IntervalSame", [](TTimer& t) { t.SetInterval(100); }, 300ms, {300, 400}},
        RestartCase{"IntervalShorter", [](TTimer& t) { t.SetInterval(40); }, 290ms, {290, 330, 370, 410}},
        RestartCase{"IntervalLonger", [](TTimer& t) { t.SetInterval(150); }, 400ms, {400}},
        RestartCase{"IntervalChangedAndBack",
                    [](TTimer& t) {
                      // Each real change restarts the period, so returning to 100 gives 350 and
                      // not the old 300.
                      t.SetInterval(50);
                      t.SetInterval(100);
                    },
                    350ms,
                    {350}},
        RestartCase{"OnTimerAssignedAgain", [](TTimer& t) { t.SetOnTimer(t.OnTimer()); }, 350ms, {350}},
        RestartCase{"Disabled", [](TTimer& t) { t.SetEnabled(false); }, std::nullopt, {}},
        RestartCase{"DisabledAndEnabled",
                    [](TTimer& t) {
                      t.SetEnabled(false);
                      t.SetEnabled(true);
                    },
                    350ms,
                    {350}},
        RestartCase{"IntervalZero", [](TTimer& t) { t.SetInterval(0); }, std::nullopt, {}},
        RestartCase{"OnTimerCleared", [](TTimer& t) { t.SetOnTimer(nullptr); }, std::nullopt, {}},
        RestartCase{"ChangedWhileStopped",
                    [](TTimer& t) {
                      t.SetEnabled(false);
                      // A stopped timer takes the new interval without getting a deadline;
                      // enabling it then gives 250 + 70 = 320.
                      t.SetInterval(70);
                      EXPECT_FALSE(t.Deadline());
                      t.SetEnabled(true);
                    },
                    320ms,
                    {320, 390}}),
    [](const auto& info) { return std::string(info.param.name); });

// A key due at the very moment of a tick is handled after that tick.
TEST_F(TimerTest, InputDueWithATickComesAfterIt) {
  AddRecordingTimer(100);
  std::vector<std::size_t> ticksAtKey;
  form_->SetOnKeyDown([&](TObject*, Word&, TShiftState) { ticksAtKey.push_back(ticks_.size()); });
  // A falls on the tick at 100 and must already count it; B at 150 still sees one tick, as the
  // next is due at 200.
  ws_.Wait(100ms).KeyDown('A').Wait(50ms).KeyDown('B');
  EXPECT_FALSE(Play());
  EXPECT_EQ(ticksAtKey, (std::vector<std::size_t>{1, 1}));
}

TEST_F(TimerTest, TicksGoOnWhileAMessageBoxIsUp) {
  AddRecordingTimer(100);
  form_->SetOnKeyDown([](TObject*, Word&, TShiftState) { ShowMessage("Pause"); });
  ws_.Wait(50ms).KeyDown('A');
  // The box opens at 50 ms and this step runs at 550, so the five ticks came while the key handler
  // was still inside ShowMessage.
  ws_.Wait(500ms).Then([&] {
    EXPECT_EQ(TopBoxText(), "Pause");
    EXPECT_EQ(ticks_, (std::vector<std::int64_t>{100, 200, 300, 400, 500}));
  });
  ws_.KeyDown(vk::Return);
  Idle(120ms);
  EXPECT_FALSE(Play());
  EXPECT_EQ(ticks_, (std::vector<std::int64_t>{100, 200, 300, 400, 500, 600}));
}

TEST_F(TimerTest, FailingHandlerShowsTheErrorAndTheTimerTicksOn) {
  TTimer* timer = AddTimer();
  timer->SetInterval(100);
  timer->SetOnTimer([this](TObject*) {
    // Recorded before the throw, so the failing tick counts too and only the first one throws.
    ticks_.push_back(app_.Loop().Now().count());
    if (ticks_.size() == 1) throw std::runtime_error("Zeitfehler");
  });
  ws_.Wait(350ms).Then([&] {
    // Stops the step here if no box is open, since back() on an empty container is undefined.
    ASSERT_EQ(app_.OpenBoxes().size(), 1u);
    // The box shows the exception's text with a full stop added.
    EXPECT_EQ(app_.OpenBoxes().back()->Text(), "Zeitfehler.");
    EXPECT_EQ(app_.OpenBoxes().back()->Icon(), BoxIcon::Error);
    EXPECT_EQ(ticks_, (std::vector<std::int64_t>{100, 200, 300}));
  });
  ws_.KeyDown(vk::Return);
  Idle(100ms);
  EXPECT_FALSE(Play());
  EXPECT_TRUE(app_.OpenBoxes().empty());
  EXPECT_EQ(ticks_, (std::vector<std::int64_t>{100, 200, 300, 400}));
}

}  // namespace
