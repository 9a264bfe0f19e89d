#!/usr/bin/env bash
# Unpacks the upstream sources of a Debian source package into a folder, for
# libraries a cross build makes itself (no such build of them is packaged).
# Usage: debian_source.sh PACKAGE DEST
# The source package comes through this machine's own package sources,
# turned into deb-src lists kept in DEST.apt/, so the machine's apt setup is
# left as it is. Does nothing when DEST/CMakeLists.txt is already there.
set -euo pipefail
package="$1"
dest="$2"
[ -f "$dest/CMakeLists.txt" ] && exit 0
apt="$(realpath -m "$dest.apt")"
rm -rf "$apt" && mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$apt/download"
[ -f /etc/apt/sources.list ] && sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt/sources.list"
touch "$apt/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
done
opts=(-qq -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
apt-get "${opts[@]}" update || {
  echo "debian_source.sh: apt-get update of the source package lists failed" >&2
  exit 1
}
# The newest version first; a mirror may lack one (a security update's
# sources), and an older one of the same release serves as well.
tarball=
: >"$apt/source.log"
for version in $(apt-cache "${opts[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -rV | uniq); do
  (cd "$apt/download" && apt-get "${opts[@]}" source --download-only "$package=$version") >>"$apt/source.log" 2>&1 ||
    true
  tarball=$(ls "$apt"/download/"${package}"_*.orig.tar.* 2>/dev/null | head -1 || true)
  [ -n "$tarball" ] && break
done
if [ -z "$tarball" ]; then
  grep -v unsandboxed "$apt/source.log" >&2 || true
  echo "debian_source.sh: the source package $package could not be downloaded" >&2
  exit 1
fi
rm -rf "$dest" && mkdir -p "$dest"
tar -xf "$tarball" -C "$dest" --strip-components=1
if [ ! -f "$dest/CMakeLists.txt" ]; then
  echo "debian_source.sh: $tarball holds no CMakeLists.txt at its top" >&2
  exit 1
fi
