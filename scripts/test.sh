#!/usr/bin/env bash
# Builds everything and runs every test, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target
# for a few seconds on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build bash scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
BUILD_DIR=build-sanitize bash scripts/build.sh -DKUNO_SANITIZE=ON
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
bash scripts/fuzz.sh 10
