#!/usr/bin/env bash
# Builds everything and runs every test: the Linux build's suite, the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz
# target for a few seconds on its corpus, the Windows build's tests under
# Wine, the browser build's under node and in headless Chromium, the lint
# checks, each benchmark once in its short mode, and the README's commands
# that no stage before runs. In CI (CI=true) compiler warnings are errors.
# Ends with the minutes each stage took.
#   bash scripts/test.sh            everything
#   bash scripts/test.sh --quick    the Linux build and its unit and end-to-end tests only
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *)
    echo "usage: bash scripts/test.sh [--quick]" >&2
    exit 2
    ;;
esac
werror=OFF
[ "${CI:-}" = true ] && werror=ON
export KUNO_WERROR=$werror
jobs=$(nproc)

# Each stage is timed; the table of those run so far is printed at the end,
# whether the command passed or not.
stage_lines=()
current=
started=$SECONDS
minutes() { awk -v s="$1" 'BEGIN { printf "%5.1f", s / 60 }'; }
report() {
  local status=$?
  echo
  echo "Time by stage (minutes):"
  local line
  for line in "${stage_lines[@]}"; do echo "$line"; done
  [ -z "$current" ] || printf '  %-34s %s  FAILED\n' "$current" "$(minutes $((SECONDS - current_start)))"
  printf '  %-34s %s\n' total "$(minutes $((SECONDS - started)))"
  exit "$status"
}
trap report EXIT
stage() {
  current=$1
  current_start=$SECONDS
  shift
  echo "=== $current"
  "$@"
  stage_lines+=("$(printf '  %-34s %s' "$current" "$(minutes $((SECONDS - current_start)))")")
  current=
}

stage packages bash scripts/setup.sh test
stage "Linux build" env BUILD_DIR=build bash scripts/build.sh -DKUNO_WERROR="$werror"
if $quick; then
  stage "Linux unit and end-to-end tests" ctest --test-dir build --output-on-failure -j "$jobs" -L 'unit|e2e'
  exit 0
fi
stage "Linux suite" ctest --test-dir build --output-on-failure -j "$jobs" -LE bench
stage "sanitized build" env BUILD_DIR=build-sanitize bash scripts/build.sh -DKUNO_SANITIZE=ON -DKUNO_WERROR="$werror"
stage "sanitized suite" ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE bench
stage "fuzz build and runs" bash scripts/fuzz.sh 10
# The cross builds take their host programs from build/.
export HOST_BUILD_DIR=build
stage "Windows build" env BUILD_DIR=build-windows bash scripts/build_windows.sh -DKUNO_WERROR="$werror"
stage "Windows suite (Wine)" ctest --test-dir build-windows --output-on-failure -j "$jobs" -LE bench
stage "browser build" env BUILD_DIR=build-web bash scripts/build_web.sh -DKUNO_WERROR="$werror"
stage "browser suite" ctest --test-dir build-web --output-on-failure -j "$jobs"
stage lint bash scripts/lint.sh build
# The benchmarks run to their tables in the tree built above; no figure is judged.
stage "benchmarks, short" env BUILD_DIR=build bash scripts/bench.sh --short
# The README's commands that the stages above do not run, as it gives them,
# without a display (so the player's command plays its scripted round).
stage "README commands" env -u DISPLAY -u WAYLAND_DISPLAY bash -c 'bash scripts/play.sh && bash scripts/package.sh'
