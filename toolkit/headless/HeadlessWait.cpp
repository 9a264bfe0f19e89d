#include "toolkit/headless/HeadlessWait.h"

#include <algorithm>

std::optional<RawEvent> HeadlessWait::Next(std::optional<Millis> deadline, std::deque<RawEvent>& raised,
                                           std::optional<WindowId> focused) {
  const bool poll = deadline && *deadline <= now_;
  for (;;) {
    if (!raised.empty()) {
      RawEvent e = raised.front();
      raised.pop_front();
      return e;
    }
    const HeadlessInput::Item* next = script_.Next();
    if (next == nullptr) {
      if (poll) return std::nullopt;
      throw ScriptEnded{};
    }
    const Millis due = base_ + next->delay;
    // Input due at the very moment a timer deadline was reached waits until
    // the loop has served that deadline.
    const bool held = poll && heldAt_ == now_;
    if (due <= now_ && !held) {
      // Checks wait until the loop has nothing else to do: painted and ticked.
      if (poll && next->check) return std::nullopt;
      HeadlessInput::Item item = script_.Take();
      base_ = now_;
      if (item.check) {
        item.check();
        continue;
      }
      if (!item.event) continue;
      RawEvent e = *item.event;
      if (item.toFocused) e.Window = focused.value_or(1);
      e.Time = now_;
      return e;
    }
    if (poll) return std::nullopt;
    if (deadline && *deadline <= due) {
      now_ = std::max(now_, *deadline);
      heldAt_ = now_;
      return std::nullopt;
    }
    now_ = due;
    heldAt_.reset();
  }
}
