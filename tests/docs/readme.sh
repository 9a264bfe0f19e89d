#!/usr/bin/env bash
# The README against the tree, so that a moved or renamed file shows: every
# file or folder of the repository it names exists, every script it tells to
# run is run by the test command (by scripts/test.sh, by a script test.sh
# runs, or by a test), and every build folder it runs ctest in is one the
# test command tests.
# Usage: readme.sh SOURCE_FOLDER
set -euo pipefail
cd "${1:?source folder}"
failures=()

# Words in backticks and on the indented command lines.
words=$({
  grep -o '`[^`]*`' README.md | tr -d '`'
  grep '^    ' README.md
} | tr ' ' '\n' | sed 's/[,;:.)]*$//')
for word in $words; do
  case "$word" in
    scripts/* | tests/* | bench/* | toolkit/* | game/* | window/* | app/* | assets/* | packaging/* | fuzz/* | cmake/* | \
      .clang-format | .clang-tidy | LICENSE)
      [ -e "$word" ] || failures+=("it names $word, which is not in the repository")
      ;;
  esac
done

# What the test command runs: test.sh, the scripts it names, and the tests.
runners=(scripts/test.sh tests/CMakeLists.txt)
for script in $(grep -o 'scripts/[a-z_]*\.sh' scripts/test.sh | sort -u); do
  [ -f "$script" ] && runners+=("$script")
done
for script in $(grep -o 'bash scripts/[a-z_]*\.sh' README.md | sed 's/^bash //' | sort -u); do
  [ "$script" = scripts/test.sh ] && continue
  grep -qF "$script" "${runners[@]}" || failures+=("it tells to run $script, which the test command never runs")
done
for folder in $(grep -o 'ctest --test-dir [a-z-]*' README.md | awk '{ print $3 }' | sort -u); do
  grep -qE -- "--test-dir $folder( |$)" scripts/test.sh || failures+=("it runs ctest in $folder, which the test command never tests")
done

if [ ${#failures[@]} -gt 0 ]; then
  printf 'README: %s\n' "${failures[@]}" >&2
  exit 1
fi
echo "README: the paths it names exist, and the test command runs the commands it gives"
