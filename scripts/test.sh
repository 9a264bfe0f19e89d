#!/usr/bin/env bash
# Builds everything and runs every test but the benchmarks, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz
# target for a few seconds on its corpus, then the Windows build's tests under
# Wine, then the browser build's under node and in headless Chromium, then the
# lint checks. In CI (CI=true) compiler warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=OFF
[ "${CI:-}" = true ] && werror=ON
export KUNO_WERROR=$werror
BUILD_DIR=build bash scripts/build.sh -DKUNO_WERROR="$werror"
ctest --test-dir build --output-on-failure -j "$(nproc)" -LE bench
BUILD_DIR=build-sanitize bash scripts/build.sh -DKUNO_SANITIZE=ON -DKUNO_WERROR="$werror"
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -LE bench
bash scripts/fuzz.sh 10
BUILD_DIR=build-windows bash scripts/build-windows.sh -DKUNO_WERROR="$werror"
ctest --test-dir build-windows --output-on-failure -j "$(nproc)"
BUILD_DIR=build-web bash scripts/build-web.sh -DKUNO_WERROR="$werror"
ctest --test-dir build-web --output-on-failure -j "$(nproc)"
bash scripts/lint.sh build
