#!/usr/bin/env bash
# Benchmark: the game for Windows side by side with a bare Win32 program
# (bench/bare/BareWin32.cpp) under the same Wine, on a private Xvfb, in one
# run: the CPU time each takes until it first rests with its first frame
# shown (the game's greeting, the bare program's picture), and the peak
# resident memory of its process once the game's board is shown. Prints one
# Markdown table, medians of the runs. A target missed is reported, not a
# failure; a figure not measured fails.
# Usage: bench/against_bare_win32.sh   with GAME (the release's Kunoferch.exe),
# BARE_WIN32, SEND_CLOSE, RUN_WITH (scripts/wine.sh) and KUNO_WINEPREFIX set:
# ctest --test-dir build-windows -L bench -V.
# BENCH_SHORT=1: one run of each instead of five.
here=$(cd "$(dirname "$0")" && pwd)
BARE_WIN32=${BARE_WIN32:?path of bare_win32.exe}
source "$here/../tests/e2e/lib.sh"
source "$here/measure.sh"
BACKGROUND=$here/../assets/background.bmp
RUNS=5
[ -z "${BENCH_SHORT:-}" ] || RUNS=1
MEMORY_MARGIN_MIB=4  # the game's peak may exceed the bare program's by this

# CPU milliseconds the program has used so far.
cpu_millis() { echo $(($(cpu_ticks) * 1000 / $(getconf CLK_TCK))); }

# The bare program once: result=(cpu-ms peak-MiB).
bare_figures() {
  launch "$RUN_WITH" "$BARE_WIN32" "$(winepath_of "$BACKGROUND")"
  local window cpu
  window=$(await_window "Bare Win32")
  await_settled
  cpu=$(cpu_millis)
  result=("$cpu" "$(peak_rss_mib)")
  "$SEND_CLOSE" "$window"
  expect_exit 0
}

# The game once: the CPU to its greeting, the memory once the board shows.
game_figures() {
  launch "$RUN_WITH" "$GAME"
  local box cpu game
  box=$(await_window Kunoferch)
  await_settled
  cpu=$(cpu_millis)
  keys_to "$box" Return
  game=$(await_window "Kuno Ferch")
  wait_until 20 eval '[ -z "$(window_named Kunoferch)" ]' || fail "the greeting stays open"
  await_settled
  result=("$cpu" "$(peak_rss_mib)")
  "$SEND_CLOSE" "$game"
  expect_exit 0
}

# The path Wine's programs know file $1 by.
winepath_of() { "$RUN_WITH" winepath -w "$1" | tr -d '\r'; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

start_xvfb
"$RUN_WITH" --make-prefix || fail "cannot make the Wine prefix $KUNO_WINEPREFIX"
# One Wine session for every run, its services started before the first.
WINEPREFIX=$KUNO_WINEPREFIX /usr/lib/wine/wineserver -p
launch "$RUN_WITH" "$BARE_WIN32" "$(winepath_of "$BACKGROUND")" --exit-after-first-frame
wait "$GAME_PID" || fail "bare_win32 failed: $(cat "$GAME_LOG")"
GAME_PID=

game_cpu=() game_mib=() bare_cpu=() bare_mib=()
for ((run = 0; run < RUNS; ++run)); do
  bare_figures
  bare_cpu+=("${result[0]}") bare_mib+=("${result[1]}")
  game_figures
  game_cpu+=("${result[0]}") game_mib+=("${result[1]}")
done
gc=$(printf '%s\n' "${game_cpu[@]}" | median)
bc=$(printf '%s\n' "${bare_cpu[@]}" | median)
gm=$(printf '%s\n' "${game_mib[@]}" | median)
bm=$(printf '%s\n' "${bare_mib[@]}" | median)
verdict=$(awk -v g="$gm" -v b="$bm" -v m="$MEMORY_MARGIN_MIB" 'BEGIN { print (g <= b + m) ? "met" : "MISSED" }')

echo "Under $("$RUN_WITH" --version 2>/dev/null || echo Wine), medians of $RUNS runs:"
echo
echo "| figure | game | bare Win32 | target |"
echo "|---|---|---|---|"
echo "| CPU to the first frame (ms) | $gc | $bc | |"
echo "| peak resident memory (MiB) | $gm | $bm | ≤ bare + $MEMORY_MARGIN_MIB MiB: $verdict |"
