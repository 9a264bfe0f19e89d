#!/usr/bin/env bash
# Benchmark: the game side by side with a bare SDL2 program (bench/bare), on a
# private Xvfb, in one run, on a desktop of 96 pixels per inch (k = 1) and on
# one of 192 (k = 2: the game magnified twice, the bare program too). The bare
# program gives SDL and Xlib every setting the game gives them at start. Instructions are counted with callgrind, system
# calls with strace; prints one Markdown table, then the headless figures.
# A target missed is reported, not a failure; a figure not measured fails.
# Usage: bench/against_bare_sdl.sh   with GAME, BARE_SDL, SEND_CLOSE and
# HEADLESS_BENCH naming the built programs (scripts/bench.sh sets them).
# BENCH_SHORT=1: fewer repeats, to see it run to its tables.
here=$(cd "$(dirname "$0")" && pwd)
BARE_SDL=${BARE_SDL:?path of bare_sdl}
HEADLESS_BENCH=${HEADLESS_BENCH:?path of headless_bench}
source "$here/../tests/e2e/lib.sh"
source "$here/measure.sh"
BACKGROUND=$here/../assets/background.bmp
BARE=("$BARE_SDL" "$BACKGROUND" --scale 1)
SPAN=${BENCH_SPAN:-3}  # seconds over which wake-ups and system calls are counted
STEPS=4                # arrow-key steps measured, Down and Up in turn
MIN_TIME=0.5           # seconds each headless benchmark runs at least
if [ -n "${BENCH_SHORT:-}" ]; then
  # The span stays: strace needs two timer ticks, a second apart, in it.
  STEPS=2
  MIN_TIME=0.01
fi
export LANG=C.UTF-8
unset LC_ALL

# The game's greeting answered; waits until the game is at rest again.
answer_greeting() {
  keys_to "$(await_window Kunoferch)" Return
  wait_until 60 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the greeting stays open"
  await_settled
}

# Instructions from the start to the end of the first frame.
bare_startup() {
  CALLGRIND_OPTIONS=(--dump-after='*BareFullRepaint*')
  launch_callgrind start "${BARE[@]}" --exit-after-first-frame
  wait "$GAME_PID" || fail "bare_sdl failed: $(cat "$GAME_LOG")"
  GAME_PID=
  result=$(instructions_after start 0)
}

# Instructions in the painting (and key handling) after the action `$@`:
# callgrind's counters are zeroed before it and dumped once the program is at
# rest again; into cost.
paint_cost() {
  callgrind_control -z "$CALLGRIND_PID" >/dev/null
  "$@"
  await_settled
  callgrind_control -d "$CALLGRIND_PID" >/dev/null
  local last
  last=$(dumps paint | tail -n 1)
  cost=$(dump_total "$last")
  [ -n "$cost" ] && [ "$cost" -gt 0 ] || fail "nothing was painted after: $*"
  rm -f "$last"
}

# The whole window exposed again: unmapped and mapped.
expose() {
  xdotool windowunmap --sync "$1"
  xdotool windowmap --sync "$1"
}

# Instructions of a full repaint and of a key step (the mean of STEPS) of the
# program in the window titled $1, at rest and counting under callgrind as run
# "paint"; into result=(full step).
repaint_costs() {
  local window full steps=0 i key
  window=$(await_window "$1")
  paint_cost expose "$window"
  full=$cost
  for ((i = 0; i < STEPS; ++i)); do
    key=Down
    [ $((i % 2)) -eq 0 ] || key=Up
    paint_cost keys_to "$window" "$key"
    steps=$((steps + cost))
  done
  "$SEND_CLOSE" "$window"
  expect_exit 0
  result=("$full" $((steps / STEPS)))
}

game_repaints() {
  CALLGRIND_OPTIONS=(--collect-atstart=no --toggle-collect='TWindow::PaintInvalid()'
    --toggle-collect='TForm::KeyDown(*')
  launch_callgrind paint "$GAME"
  answer_greeting
  repaint_costs "Kuno Ferch"
}

bare_repaints() {
  CALLGRIND_OPTIONS=(--collect-atstart=no --toggle-collect='*BareFullRepaint*' --toggle-collect='*BareKeyStep*')
  launch_callgrind paint "${BARE[@]}"
  await_settled
  repaint_costs "Bare SDL"
}

# Natively, of the program in the window titled $1 (Space starts its timer):
# result=(idle-wakeups/s timer-wakeups/s syscalls-per-tick peak-MiB).
native_figures() {
  local window idle ticking calls rss
  window=$(await_window "$1")
  await_settled
  idle=$(wakeups_per_second "$SPAN")
  keys_to "$window" space
  await_settled
  ticking=$(wakeups_per_second "$SPAN")
  calls=$(syscalls_per_tick "$SPAN") || fail "too few timer ticks seen by strace"
  rss=$(peak_rss_mib)
  "$SEND_CLOSE" "$window"
  expect_exit 0
  result=("$idle" "$ticking" "$calls" "$rss")
}

command -v valgrind >/dev/null || skip "there is no valgrind (bash scripts/setup.sh bench)"
command -v strace >/dev/null || skip "there is no strace (bash scripts/setup.sh bench)"

# The figures at magnification $1 on a desktop of $2 pixels per inch, into
# variables named after them with the suffix _$1.
measure_at() {
  local k=$1
  start_xvfb "$2"
  BARE=("$BARE_SDL" "$BACKGROUND" --scale "$k")
  game_startup
  printf -v "startup_utf8_game_$k" %s "$result"
  bare_startup
  printf -v "startup_utf8_bare_$k" %s "$result"
  if [ "$k" -eq 1 ]; then
    export LC_ALL=C
    game_startup
    startup_c_game=$result
    bare_startup
    startup_c_bare=$result
    unset LC_ALL
  fi
  game_repaints
  read -r "full_game_$k" "step_game_$k" <<<"${result[*]}"
  bare_repaints
  read -r "full_bare_$k" "step_bare_$k" <<<"${result[*]}"
  launch "$GAME"
  answer_greeting
  native_figures "Kuno Ferch"
  read -r "idle_game_$k" "tick_game_$k" "calls_game_$k" "rss_game_$k" <<<"${result[*]}"
  launch "${BARE[@]}"
  native_figures "Bare SDL"
  read -r "idle_bare_$k" "tick_bare_$k" "calls_bare_$k" "rss_bare_$k" <<<"${result[*]}"
  stop_xvfb
}
measure_at 1 ""
measure_at 2 192

# One table row: figure, game, bare, target as "ratio LIMIT" (game / bare at
# most LIMIT), "plus LIMIT" (game - bare at most LIMIT) or "none".
row() {
  awk -v figure="$1" -v game="$2" -v bare="$3" -v kind="$4" -v limit="$5" -v unit="$6" '
    function show(v) {
      if (unit == "M") return sprintf("%.3f M", v / 1e6)
      if (unit == "k") return sprintf("%.1f k", v / 1e3)
      return v unit
    }
    BEGIN {
      ratio = bare > 0 ? sprintf("%.2fx", game / bare) : "-"
      target = "-"; met = "-"
      if (kind == "ratio") { target = "<= " limit "x"; met = (bare > 0 && game <= limit * bare) ? "yes" : "no" }
      if (kind == "plus") { target = "<= bare + " limit unit; met = (game <= bare + limit) ? "yes" : "no" }
      printf "| %s | %s | %s | %s | %s | %s |\n", figure, show(game), show(bare), ratio, target, met
    }'
}

# Headless: the game on the scripted window system.
json="$WORK/headless.json"
"$HEADLESS_BENCH" --benchmark_format=json --benchmark_min_time="$MIN_TIME" >"$json" 2>/dev/null ||
  fail "headless_bench failed"

echo
echo "| figure | game | bare program | ratio | target | met? |"
echo "|---|---|---|---|---|---|"
for k in 1 2; do
  full_game=full_game_$k full_bare=full_bare_$k step_game=step_game_$k step_bare=step_bare_$k
  row "k = $k: full-window repaint + present (instructions)" "${!full_game}" "${!full_bare}" ratio 2 M
  row "k = $k: arrow-key step with repaint + present (instructions)" "${!step_game}" "${!step_bare}" ratio 2 k
done
# What a key step repaints, as a share of the whole window: its pixels (from
# the headless run; the target) and its instructions (game and bare program).
jq -r '.benchmarks[] | select(.name == "KeyStepWithRepaint") | ."pixel share"' "$json" | awk '{
  p = 100 * $1
  printf "| key step: pixels repainted, share of the window | %.1f %% | - | - | <= 5 %% | %s |\n", p, p <= 5 ? "yes" : "no" }'
awk -v sg="$step_game_1" -v fg="$full_game_1" -v sb="$step_bare_1" -v fb="$full_bare_1" 'BEGIN {
  printf "| key step: instructions, share of the full repaint | %.1f %% | %.1f %% | - | - | - |\n", 100 * sg / fg, 100 * sb / fb }'
row "start-up to the greeting / first frame, LANG=C.UTF-8 (instructions)" "$startup_utf8_game_1" "$startup_utf8_bare_1" ratio 1.0 M
row "start-up to the greeting / first frame, LC_ALL=C (instructions)" "$startup_c_game" "$startup_c_bare" ratio 1.0 M
row "k = 2: start-up to the greeting / first frame, LANG=C.UTF-8 (instructions)" "$startup_utf8_game_2" "$startup_utf8_bare_2" ratio 1.2 M
row "peak RSS" "$rss_game_1" "$rss_bare_1" plus 3 " MiB"
row "k = 2: peak RSS" "$rss_game_2" "$rss_bare_2" plus 3 " MiB"
row "system calls per timer tick" "$calls_game_1" "$calls_bare_1" ratio 1 ""
row "wake-ups per second, timer stopped" "$idle_game_1" "$idle_bare_1" none "" ""
row "wake-ups per second, timer running" "$tick_game_1" "$tick_bare_1" none "" ""

echo
echo "| headless figure | value | target | met? |"
echo "|---|---|---|---|"
jq -r '.benchmarks[] | select(.name == "KeyStepRules") | ."steps/s"' "$json" | awk '{
  printf "| key steps per second (rules only) | %.1f M/s | >= 10 M/s | %s |\n", $1 / 1e6, ($1 >= 1e7 ? "yes" : "no") }'
jq -r '.benchmarks[] | select(.name != "KeyStepRules") | "\(.name) \(.cpu_time) \(.time_unit)"' "$json" |
  while read -r name time unit; do
    printf '| %s (CPU time per run) | %.1f %s | - | - |\n' "$name" "$time" "$unit"
  done
