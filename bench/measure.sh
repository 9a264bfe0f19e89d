# Helpers for bench/against_bare_sdl.sh: running a program natively or under
# callgrind on the benchmark's display, waiting for it to settle, and reading
# instruction counts, system calls per timer tick, wake-ups and peak memory.
# Sourced after tests/e2e/lib.sh, whose WORK, GAME_PID and clean-up they use.

# Starts `$@` in the background (under the clean-up of lib.sh) as GAME_PID.
launch() {
  unset SDL_VIDEODRIVER
  "$@" >"$GAME_LOG" 2>&1 &
  GAME_PID=$!
}

# Starts `$@` under callgrind; its dumps go to $WORK/$1.PID.N (a child it
# forks writes its own). Options for callgrind come from CALLGRIND_OPTIONS.
launch_callgrind() {
  local name=$1
  shift
  rm -f "$WORK/$name".*
  launch valgrind --tool=callgrind --callgrind-out-file="$WORK/$name.%p" --dump-line=no "${CALLGRIND_OPTIONS[@]}" "$@"
  CALLGRIND_PID=$GAME_PID
}

# CPU clock ticks the process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }

# True once the program has used no CPU for a quarter of a second: it has
# handled everything it was sent and sleeps until the next input.
settled() {
  local before
  before=$(cpu_ticks)
  sleep 0.25
  [ "$(cpu_ticks)" = "$before" ]
}

await_settled() { wait_until 60 settled || fail "the program does not come to rest"; }

# The dump files of the callgrind run $1 in the order they were written.
dumps() { ls "$WORK/$1.$CALLGRIND_PID".* 2>/dev/null | sort -V || true; }

# Instructions in dump file $1 (its totals line).
dump_total() { awk '/^(totals|summary):/ { print $2; exit }' "$1"; }

# Instructions in the dumps of run $1 after the first $2, written by a
# function trigger (not by the end of the program).
instructions_after() {
  local file sum=0 n=0
  for file in $(dumps "$1"); do
    n=$((n + 1))
    [ "$n" -gt "$2" ] || continue
    grep -q '^desc: Trigger: Program termination' "$file" && continue
    sum=$((sum + $(dump_total "$file")))
  done
  echo "$sum"
}

# Instructions from the start to the greeting drawn: every paint is a dump,
# and the greeting's is the first that paints a button.
game_startup() {
  CALLGRIND_OPTIONS=(--dump-after='TWindow::PaintInvalid()')
  launch_callgrind start "$GAME"
  local n
  # n: the count of dumps up to the first that paints a button, once written whole.
  greeting_drawn() {
    local file
    n=0
    for file in $(dumps start); do
      n=$((n + 1))
      grep -q 'TButton::Paint' "$file" || continue
      grep -q '^totals:' "$file" && return 0
      return 1
    done
    return 1
  }
  wait_until 120 greeting_drawn || fail "the greeting was not drawn"
  kill -KILL "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=
  local file
  result=0
  for file in $(dumps start | head -n "$n"); do result=$((result + $(dump_total "$file"))); done
}

# Context switches of the program so far: each is a wake-up.
switches() { awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }' "/proc/$GAME_PID/status"; }

# Wake-ups per second over $1 seconds.
wakeups_per_second() {
  local before after
  before=$(switches)
  sleep "$1"
  after=$(switches)
  awk -v n=$((after - before)) -v s="$1" 'BEGIN { printf "%.1f", n / s }'
}

# System calls per timer tick over $1 seconds, traced with strace. A tick is
# a wait that timed out; those less than half a second apart are one tick.
# Counted are the calls after the first tick up to the last, divided by the
# ticks between them.
syscalls_per_tick() {
  local trace="$WORK/strace.$GAME_PID"
  strace -f -ttt -qq -p "$GAME_PID" -o "$trace" &
  local tracer=$!
  wait_until 10 grep -q . "$trace" 2>/dev/null || true
  sleep "$1"
  kill -INT "$tracer"
  wait "$tracer" 2>/dev/null || true
  awk '
    / resumed>/ || /^[0-9 ]*[0-9.]+ (\+\+\+|---)/ { next }
    {
      for (i = 1; i <= NF; ++i) if ($i ~ /^[0-9]+\.[0-9]+$/) { t = $i; break }
      line = ++calls
      if ($0 ~ /= 0 \(Timeout\)$/ && (ticks == 0 || t - last > 0.5)) {
        if (ticks == 0) first = line
        lastLine = line
        last = t
        ++ticks
      } else if ($0 ~ /= 0 \(Timeout\)$/) last = t
    }
    END {
      if (ticks < 2) exit 1
      printf "%.1f", (lastLine - first) / (ticks - 1)
    }' "$trace"
}

# Peak resident memory of the program so far, in MiB.
peak_rss_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$GAME_PID/status"; }
