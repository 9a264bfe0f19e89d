#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for the given
# number of seconds (default 300), starting from its seed corpus in
# fuzz/corpus/<target>/. Inputs that find new paths collect in
# build-fuzz/corpus/<target>/; a failing input is kept in build-fuzz/crashes/.
#   bash scripts/fuzz.sh [seconds] [target...]     targets: layout bitmap icon wrap
# KUNO_WERROR=ON in the environment makes warnings errors (scripts/test.sh sets it in CI).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(layout bitmap icon wrap)

bash scripts/setup.sh
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUNO_FUZZ=ON \
  -DKUNO_WERROR="${KUNO_WERROR:-OFF}" \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/crashes" "$build/logs"
# One target's run; the targets run side by side, one per core.
fuzz_one() {
  local target=$1 log="$build/logs/$1.log" dict=()
  mkdir -p "$build/corpus/$target"
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$build/crashes/$target-" "$build/corpus/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target failed; its input is in $build/crashes/ and its log in $log" >&2
    return 1
  fi
  local runs took
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
  echo "fuzz_$target: $runs runs in $took s, nothing found"
}
export -f fuzz_one
export build seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I '{}' bash -c 'fuzz_one "$1"' _ '{}' || exit 1
