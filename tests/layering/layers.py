#!/usr/bin/env python3
"""What each folder may include, no include circle, and each class's
members defined in its own files.

Reads every #include "..." of the repository's C++ sources (each names its
header from the top of the repository) and fails, naming file and line, when
a folder includes one it may not, or when files include each other in a
circle (a header and its source count as one file), or when a source defines
a member of a class that another pair of files declares.

    python3 tests/layering/layers.py [repository]
"""
import pathlib
import re
import subprocess
import sys

CORE = ["toolkit/base", "toolkit/graphics", "toolkit/loop", "toolkit/properties", "toolkit/timers",
        "toolkit/widgets", "toolkit/layout", "toolkit/application"]


def below(layer):
    """A core layer and those beneath it."""
    return CORE[: CORE.index(layer) + 1]


# Code the backends share: a platform's (X11's, POSIX's, Windows' own) and
# the text rasteriser. Each sees the core layers it names and itself.
SHARED = {
    "toolkit/x11": below("toolkit/graphics") + ["toolkit/posix"],
    "toolkit/posix": below("toolkit/base"),
    "toolkit/windows": below("toolkit/base"),
    "toolkit/freetype": below("toolkit/graphics"),
}

# Folder: the folders its files may include. The longest folder that holds
# a file is its own.
ALLOWED = {layer: below(layer) for layer in CORE}
ALLOWED.update({folder: seen + [folder] for folder, seen in SHARED.items()})
ALLOWED.update({
    "toolkit/embed": below("toolkit/graphics"),
    "game": CORE + ["game"],
})


def is_backend(folder):
    """A window-system backend's folder, or a folder of code backends share."""
    return folder is not None and folder.startswith("toolkit/") and (folder not in ALLOWED or folder in SHARED)


def allowed_for(folder):
    """Any other folder of toolkit/ is a window-system backend: it sees
    itself, the shared folders, the window-system seam (loop/) and the two
    layers below it."""
    if folder in ALLOWED:
        return ALLOWED[folder]
    return ["toolkit/base", "toolkit/graphics", "toolkit/loop"] + list(SHARED) + [folder]


def own_folder(path):
    """The folder whose rule holds for a file; None where no rule holds."""
    owners = [f for f in ALLOWED if path.startswith(f + "/")]
    if owners:
        return max(owners, key=len)
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "toolkit" and len(parts) > 2 else None

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# A class or struct defined (not only declared): its name, then a body.
CLASS = re.compile(r'\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?!\w|::)[^;{()]*\{')
# A member defined outside its class, at the start of a line: the class is
# the first name of the qualified name ("A::f(", "A::B::f(", "struct A::B {").
MEMBER = re.compile(r'^(?!return\b|using\b|typedef\b)[A-Za-z_][^;{}()=]*?\b((?:\w+::)+)(?:~?\w+|operator\W*)\s*\('
                    r'|^(?:class|struct)\s+((?:\w+::)+)\w+\s*[:{]')


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    files = subprocess.run(["git", "-C", str(root), "ls-files", "*.h", "*.cpp"], check=True,
                           capture_output=True, text=True).stdout.split()
    texts = {name: (root / name).read_text(errors="replace") for name in files}
    faults = []
    edges = {}
    for name, text in texts.items():
        own = own_folder(name)
        unit = name.rsplit(".", 1)[0]
        for number, line in enumerate(text.splitlines(), 1):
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
    faults += foreign_members(texts)
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{len(files)} files: every include allowed, no include circle, every member defined with its class")


def foreign_members(texts):
    """Members defined in a backend's source whose class another pair of files
    declares, from the files' texts by name. (The core keeps a class's
    decoders in files of their own, so that a program that decodes nothing
    links none.)"""
    homes = {}  # class name: the files (without extension) that define it
    for name, text in texts.items():
        for m in CLASS.finditer(text):
            homes.setdefault(m.group(1), set()).add(name.rsplit(".", 1)[0])
    faults = []
    for name, text in texts.items():
        if not name.endswith(".cpp") or not is_backend(own_folder(name)):
            continue
        unit = name.rsplit(".", 1)[0]
        for number, line in enumerate(text.splitlines(), 1):
            m = MEMBER.match(line)
            if not m:
                continue
            owner = (m.group(1) or m.group(2)).split("::")[0]
            if owner in homes and unit not in homes[owner]:
                where = ", ".join(sorted(h + ".h" for h in homes[owner]))
                faults.append(f"{name}:{number}: defines a member of {owner}, which {where} declares")
    return faults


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
