#include "toolkit/web/WebWait.h"

#include <emscripten.h>

#include <cstdint>

// Resolves with the page's next input or after `ms` milliseconds (-1: only
// with input).
EM_ASYNC_JS(void, PageWait, (int ms), { await Module.kunoPage.wait(ms); });

Millis WebWait::Now() { return Millis{static_cast<std::int64_t>(emscripten_get_now())}; }

bool WebWait::Until(std::optional<Millis> deadline) {
  const Millis now = Now();
  if (deadline && now >= *deadline) return false;
  // One timer or none: an idle page does no work.
  PageWait(deadline ? static_cast<int>((*deadline - now).count()) + 1 : -1);
  return true;
}
