#!/usr/bin/env python3
"""No circle of calls between the files of one folder.

Reads the symbols of every object a build compiled from the repository's
sources (its compile_commands.json names source and object) and fails, naming
each file of the circle and a symbol it uses of the next, when files of one
folder use each other's functions or data in a circle. Only strong definitions count: inline
functions, templates and vtables are defined weakly wherever they are used.

    python3 tests/layering/calls.py BUILD_DIR [NM]
"""
import json
import pathlib
import shlex
import subprocess
import sys

from layers import circles

# Kinds of symbol nm prints for a strong definition: code, data, read-only
# data and zero-filled data.
STRONG = set("TDRBG")


def symbols(nm, obj):
    """The strong symbols the object defines and those it uses."""
    out = subprocess.run([nm, "--format=posix", str(obj)], check=True, capture_output=True,
                         text=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            used.add(name)
        elif kind in STRONG:
            defined.add(name)
    return defined, used


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    nm = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else "nm"
    root = source_folder(build)
    commands = json.loads((build / "compile_commands.json").read_text())
    objects = {}
    for entry in commands:
        source = pathlib.Path(entry["file"])
        if not source.is_absolute():
            source = pathlib.Path(entry["directory"]) / source
        try:
            name = source.resolve().relative_to(root).as_posix()
        except ValueError:
            continue  # generated sources and third-party code
        obj = pathlib.Path(entry["directory"]) / object_of(entry)
        # The layering probes are never built; nor is a target left out of this build.
        if obj.exists():
            objects[name] = obj
    if not objects:
        sys.exit(f"{build}: no object compiled from {root} was found: is the build complete?")
    table = {name: symbols(nm, obj) for name, obj in sorted(objects.items())}

    faults = []
    by_folder = {}
    for name in table:
        by_folder.setdefault(name.rsplit("/", 1)[0], []).append(name)
    for folder, names in sorted(by_folder.items()):
        # Who uses whom, with one symbol to show for it.
        edges = {}
        for a in names:
            for b in names:
                if a == b:
                    continue
                shared = table[a][1] & table[b][0]
                if shared:
                    edges.setdefault(a, {})[b] = min(shared)
        for circle in circles(edges):
            steps = [f"{a} uses {readable(edges[a][b])} of {b}" for a, b in zip(circle, circle[1:] + circle[:1])]
            faults.append(f"call circle in {folder}: " + "; ".join(steps))
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{len(table)} objects of {len(by_folder)} folders: no two files of a folder call each other")


def source_folder(build):
    """The sources the build was configured from, as its cache says."""
    for line in (build / "CMakeCache.txt").read_text().splitlines():
        if line.startswith("CMAKE_HOME_DIRECTORY:"):
            return pathlib.Path(line.split("=", 1)[1]).resolve()
    sys.exit(f"{build}: no CMakeCache.txt naming its sources")


def readable(symbol):
    """A C++ symbol as the source names it, where c++filt is there to say."""
    try:
        return subprocess.run(["c++filt", symbol], check=True, capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return symbol


def object_of(entry):
    """The object a compile command writes: its "output", or the word after -o."""
    if "output" in entry:
        return entry["output"]
    words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
    return words[words.index("-o") + 1]


if __name__ == "__main__":
    main()
