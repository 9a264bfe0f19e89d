#!/usr/bin/env bash
# Checks the C++ sources and fails on any finding: clang-format-14 (the style
# in .clang-format) over every .cpp and .h of the repository, that their
# quoted includes name headers from the top of the repository, and
# clang-tidy-14 (the checks in .clang-tidy) over every .cpp, with the compile
# commands of a configured build (configured here if it has none yet); the
# Windows sources with those of the cross build ($WINDOWS_BUILD_DIR, default
# build-windows: bash scripts/build_windows.sh makes it), read for the MinGW
# target; the browser's sources with those of the browser build
# ($WEB_BUILD_DIR, default build-web: bash scripts/build_web.sh makes it),
# read for emscripten's target.
#   bash scripts/lint.sh [build-dir]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
windows_build="${WINDOWS_BUILD_DIR:-build-windows}"
web_build="${WEB_BUILD_DIR:-build-web}"
bash scripts/setup.sh lint
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

# The repository's files named by the patterns given.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "$@"
  else
    local names=()
    for pattern in "$@"; do names+=(-o -name "$pattern"); done
    find . -path './build*' -prune -o -type f \( "${names[@]:1}" \) -print | sed 's|^\./||'
  fi
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0

# clang-format: every file formatted otherwise, with the number of places.
if ! sources '*.cpp' '*.h' | xargs -P "$(nproc)" -n 16 clang-format-14 --dry-run --Werror >"$logs/format" 2>&1; then
  grep -- '-Wclang-format-violations' "$logs/format" | cut -d: -f1 | sort | uniq -c |
    awk '{ print $2 ": " $1 " places formatted otherwise" }'
  echo "clang-format: $(grep -- '-Wclang-format-violations' "$logs/format" | cut -d: -f1 | sort -u | wc -l)" \
    "files differ from .clang-format (clang-format-14 -i FILE fixes one)" >&2
  failed=1
fi

# Includes: a project header is named from the top of the repository
# ("toolkit/loop/WindowSystem.h"), never from the including file's folder
# ("X.h", "../X.h"). So every quoted include must name a file at that path
# from the top, with no "." or ".." in it and not from "/"; one whose base
# name no file of the repository has is made at build time (the Wayland
# protocol headers) and is left alone.
declare -A basenames=()
while read -r file; do basenames["${file##*/}"]=1; done < <(sources '*')
include_pattern='^([^:]+:[0-9]+):[^"]*"([^"]*)"'
dotted_pattern='^/|(^|/)\.\.?(/|$)'
wrong_includes=0
while IFS= read -r line; do
  [[ "$line" =~ $include_pattern ]] || continue
  place=${BASH_REMATCH[1]} path=${BASH_REMATCH[2]}
  if [[ "$path" =~ $dotted_pattern ]] || { [ ! -f "$path" ] && [ -n "${basenames[${path##*/}]:-}" ]; }; then
    echo "$place: #include \"$path\" is not a path from the top of the repository"
    wrong_includes=$((wrong_includes + 1))
  fi
done < <(sources '*.cpp' '*.h' | xargs grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' || true)
if [ "$wrong_includes" -gt 0 ]; then
  echo "includes: $wrong_includes quoted includes do not name their header from the top of the" \
    "repository (write it as \"toolkit/loop/WindowSystem.h\", \"tests/support/TestForm.h\")" >&2
  failed=1
fi

# clang-tidy: one log per source, then every finding once (a header's
# findings come with each source that includes it). The layering probes are
# left out: they are meant not to compile. A source clang-tidy fails on
# without naming a finding is a finding too.
#
# A source found clean is remembered in a cache outside the clone
# ($KUNO_TIDY_CACHE, default ~/.cache/kunoferch-tidy) under a key made of
# everything clang-tidy reads for it: its compile command (with the clone's
# folder left out, so other clones share the cache), the content of the
# source and of every header it includes (as clang lists them), the
# .clang-tidy files, this script and clang-tidy's version. A source whose key
# is there is not tidied again; any change to what it reads makes a new key.
# Findings are never cached: a source with findings is tidied every time.
tidy_cache="${KUNO_TIDY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kunoferch-tidy}"
mkdir -p "$tidy_cache"
# Clean results not used for 60 days are dropped.
find "$tidy_cache" -type f -mtime +60 -delete
tidy_setup="$logs/tidy-setup"
{
  clang-tidy-14 --version
  sources '*.clang-tidy' | xargs sha256sum
  sha256sum scripts/lint.sh
} >"$tidy_setup"
export tidy_cache tidy_setup logs root="$PWD"

# The cache key of source $2 in build folder $1; empty if clang cannot list
# what the source includes (then it is simply tidied).
tidy_key() {
  local command directory args=() deps extra=()
  mapfile -t extra <"$(arguments_file "$1")"
  { read -r directory && read -r command; } < <(jq -r --arg f "$root/$2" \
    'first(.[] | select(.file == $f)) | .directory, .command' "$1/compile_commands.json")
  eval "args=($command)"
  # The compiler's arguments without the compiler, the output and the input;
  # clang then writes the files it reads as a make rule.
  local flags=() i
  for ((i = 1; i < ${#args[@]}; i++)); do
    case "${args[i]}" in
      -o) i=$((i + 1)) ;;
      -c | "$root/$2") ;;
      *) flags+=("${args[i]}") ;;
    esac
  done
  deps=$(cd "$directory" && clang++-14 "${flags[@]}" "${extra[@]}" -M -MF - "$root/$2" 2>/dev/null) || return 0
  {
    cat "$tidy_setup"
    printf '%s\n' "$command" "$directory"
    printf '%s\n' "$deps" | sed 's/\\$//' | tr ' ' '\n' | sed '/^$/d' | tail -n +2 | xargs sha256sum
  } | sed "s|$root|@|g" | sha256sum | cut -d' ' -f1
}

# The arguments clang needs besides a build's compile commands, one a line:
# for a cross build with MinGW-w64, its target and the C++ library's headers
# as that compiler finds them (clang finds the rest for the target itself);
# for a browser build, what em++ adds to every compile (the target,
# emscripten's system root and defines) but the options for LLVM's code
# generation, which clang-tidy has no use for.
target_arguments() {
  local compiler
  compiler=$(jq -r 'first(.[]).command' "$1/compile_commands.json" | cut -d' ' -f1)
  case "$compiler" in
    *mingw32*)
      echo "--target=$("$compiler" -dumpmachine)"
      "$compiler" -xc++ -E -v - </dev/null 2>&1 | sed -n 's|^ \(/.*/include/c++[^ ]*\)$|-isystem\1|p'
      ;;
    */emcc | */em++)
      "${compiler%/*}/em++" -fexceptions --cflags | tr ' ' '\n' | sed '/^$/d' | sed '/^-mllvm$/{N;d}'
      ;;
  esac
}
# The file that holds a build's target_arguments, worked out once here (em++
# takes seconds to answer) for every source tidied with that build.
arguments_file() { echo "$logs/arguments.$(printf '%s' "$1" | tr / _)"; }

tidy_one() {
  local log key extra=()
  mapfile -t extra <"$(arguments_file "$1")"
  log="$2/$(printf '%s' "$3" | tr / _).log"
  key=$(tidy_key "$1" "$3")
  [ -n "$key" ] || echo "$3" >>"$2/uncached"
  if [ -n "$key" ] && [ -f "$tidy_cache/$key" ]; then
    touch "$tidy_cache/$key"
    echo "$3" >>"$2/cached"
    return 0
  fi
  echo "$3" >>"$2/tidied"
  if clang-tidy-14 -p "$1" "${extra[@]/#/--extra-arg=}" --quiet --warnings-as-errors='*' "$3" >"$log" 2>&1; then
    [ -z "$key" ] || touch "$tidy_cache/$key"
    return 0
  fi
  grep -qE '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" || echo "$3:1:1: error: clang-tidy failed: $(tail -n 1 "$log") [tidy-failed]" >>"$log"
}
export -f tidy_key tidy_one arguments_file
# Each source goes with the first build that compiles it: the Windows
# sources are only in the cross build, the browser's only in the browser
# build, the fuzz targets only in the fuzz build (scripts/fuzz.sh), when
# there is one.
compiled_in() {
  [ -f "$1/compile_commands.json" ] && jq -r '.[].file' "$1/compile_commands.json" | sed "s|^$PWD/||"
}
if [ ! -f "$windows_build/compile_commands.json" ]; then
  echo "lint: there is no cross build in $windows_build to read the Windows sources with" \
    "(bash scripts/build_windows.sh makes it)" >&2
  failed=1
fi
if [ ! -f "$web_build/compile_commands.json" ]; then
  echo "lint: there is no browser build in $web_build to read the browser's sources with" \
    "(bash scripts/build_web.sh makes it)" >&2
  failed=1
fi
for dir in "$build" "$windows_build" "$web_build" build-fuzz; do
  compiled_in "$dir" | sort -u | sed "s|^|$dir |" || true
  [ ! -f "$dir/compile_commands.json" ] || target_arguments "$dir" >"$(arguments_file "$dir")"
done | sort -k2,2 -s -u >"$logs/compiled"
for source in $(sources '*.cpp' | grep -v '^tests/layering/'); do
  dir=$(awk -v f="$source" '$2 == f { print $1; exit }' "$logs/compiled")
  if [ -n "$dir" ]; then
    echo "$dir $source"
  else
    echo "lint: $source is compiled in no build here; clang-tidy skips it" >&2
  fi
done | xargs -P "$(nproc)" -n 2 bash -c 'tidy_one "$1" "$0" "$2"' "$logs"
echo "clang-tidy: $(cat "$logs/tidied" 2>/dev/null | wc -l) sources tidied," \
  "$(cat "$logs/cached" 2>/dev/null | wc -l) unchanged since they were found clean ($tidy_cache)"
[ ! -s "$logs/uncached" ] ||
  echo "lint: clang could not list what these include (is the build complete?), so they were tidied without the cache: $(tr '\n' ' ' <"$logs/uncached")" >&2
cat "$logs"/*.log 2>/dev/null | grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' | sort -u >"$logs/tidy" || true
if [ -s "$logs/tidy" ]; then
  cat "$logs/tidy"
  echo "clang-tidy: $(wc -l <"$logs/tidy") findings:" \
    "$(sed -n 's/.*\[\([^],]*\)[^]]*\]$/\1/p' "$logs/tidy" | sort | uniq -c | sort -rn | awk '{printf "%s %s; ", $2, $1}')" >&2
  failed=1
fi

[ "$failed" -eq 0 ] && echo "lint: no findings"
exit "$failed"
