// The game on the scripted window system, without a display: how fast the key
// step's rules run, what a full repaint and a key step's repaint cost in the
// toolkit's own drawing (presenting to the scripted system is a copy), and how
// much of the window a key step repaints.
#include <benchmark/benchmark.h>

#include "game/Form1.h"
#include "toolkit/application/TApplication.h"
#include "toolkit/base/VirtualKeys.h"
#include "toolkit/headless/HeadlessBackend.h"

namespace {

HeadlessWindowSystem& Windows() {
  static HeadlessWindowSystem windows;
  return windows;
}

// The game window built from its stored layout, once for every benchmark.
TForm1& Game() {
  static HeadlessWindowSystem& windows = Windows();
  static TApplication app(windows, "/usr/games/Kunoferch");
  static const bool created = [] {
    app.Initialize();
    app.CreateForm(Form1);
    return true;
  }();
  (void)created;
  return *Form1;
}

// Down and Up in turn, so that the hero stays on the board and touches nothing.
Word NextKey(std::int64_t i) { return i % 2 == 0 ? vk::Down : vk::Up; }

// A key through the form as the application routes it; nothing is painted.
void KeyStepRules(benchmark::State& state) {
  TForm1& form = Game();
  std::int64_t i = 0;
  while (state.KeepRunning()) form.KeyDown(NextKey(i++), {});
  form.PaintInvalid();
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(KeyStepRules);

void FullRepaint(benchmark::State& state) {
  TForm1& form = Game();
  while (state.KeepRunning()) {
    form.InvalidateRect(form.ClientRect());
    form.PaintInvalid();
  }
}
BENCHMARK(FullRepaint);

// Also counts the device pixels a key step presents, as a share of the
// whole window's.
void KeyStepWithRepaint(benchmark::State& state) {
  TForm1& form = Game();
  const HeadlessWindowSystem::Window& window = Windows().WindowById(1);
  const std::int64_t before = window.PresentedPixels;
  std::int64_t i = 0;
  while (state.KeepRunning()) {
    form.KeyDown(NextKey(i++), {});
    form.PaintInvalid();
  }
  const double whole = static_cast<double>(form.Pixels().DeviceWidth()) * form.Pixels().DeviceHeight();
  state.counters["pixel share"] =
      i == 0 ? 0.0 : static_cast<double>(window.PresentedPixels - before) / static_cast<double>(i) / whole;
}
BENCHMARK(KeyStepWithRepaint);

}  // namespace

BENCHMARK_MAIN();
