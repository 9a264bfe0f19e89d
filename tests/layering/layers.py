#!/usr/bin/env python3
"""What each folder may include, and no include circle.

Reads every #include "..." of the repository's C++ sources (each names its
header from the top of the repository) and fails, naming file and line, when
a folder includes one it may not, or when files include each other in a
circle (a header and its source count as one file).

    python3 tests/layering/layers.py [repository]
"""
import pathlib
import re
import subprocess
import sys

CORE = ["toolkit/base", "toolkit/graphics", "toolkit/loop", "toolkit/properties", "toolkit/widgets",
        "toolkit/layout", "toolkit/application"]


def below(layer):
    """A core layer and those beneath it."""
    return CORE[: CORE.index(layer) + 1]


# Folder: the folders its files may include. The longest folder that holds
# a file is its own.
ALLOWED = {layer: below(layer) for layer in CORE}
ALLOWED.update({
    "toolkit/embed": below("toolkit/graphics"),
    "toolkit/freetype": below("toolkit/graphics") + ["toolkit/freetype"],
    "toolkit/posix": below("toolkit/base") + ["toolkit/posix"],
    "toolkit/windows": below("toolkit/base") + ["toolkit/windows"],
    "game": CORE + ["game"],
    "window": CORE + ["game", "window"],
})


def allowed_for(folder):
    """Any other folder of toolkit/ is a window-system backend: it sees the
    window-system seam and what lies below it, the text rasteriser and the
    POSIX code the Linux backends share."""
    if folder in ALLOWED:
        return ALLOWED[folder]
    return below("toolkit/loop") + ["toolkit/freetype", "toolkit/posix", folder]


def own_folder(path):
    """The folder whose rule holds for a file; None where no rule holds."""
    owners = [f for f in ALLOWED if path.startswith(f + "/")]
    if owners:
        return max(owners, key=len)
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "toolkit" and len(parts) > 2 else None

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    files = subprocess.run(["git", "-C", str(root), "ls-files", "*.h", "*.cpp"], check=True,
                           capture_output=True, text=True).stdout.split()
    faults = []
    edges = {}
    for name in files:
        own = own_folder(name)
        unit = name.rsplit(".", 1)[0]
        for number, line in enumerate((root / name).read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            if own is not None:
                where = own_folder(target) or target.split("/")[0]
                if where not in allowed_for(own):
                    faults.append(f"{name}:{number}: {own} may not include {target}")
            other = target.rsplit(".", 1)[0]
            if other != unit:
                edges.setdefault(unit, set()).add(other)
    faults += [f"include circle: {' -> '.join(c + [c[0]])}" for c in circles(edges)]
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{len(files)} files: every include allowed, no include circle")


def circles(edges):
    """One circle through each group of files that include each other."""
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):  # Tarjan's strongly connected components
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(path_within(sorted(group), edges))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def path_within(group, edges):
    """A circle of includes inside a group that all reach each other."""
    members = set(group)
    start = group[0]
    path, seen = [start], {start}
    # Walk forward inside the group until the walk comes back to a member
    # already on the path; the part from there is a circle.
    while True:
        v = path[-1]
        nxt = next(w for w in sorted(edges[v]) if w in members)
        if nxt in seen:
            return path[path.index(nxt):]
        path.append(nxt)
        seen.add(nxt)

if __name__ == "__main__":
    main()
