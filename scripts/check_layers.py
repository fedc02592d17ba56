#!/usr/bin/env python3
"""Fails when a folder of src/ includes a higher one, or when the core includes Qt.

The order of the folders is src/layers.txt. Each fault is printed as "file:line: reason".
Usage: check_layers.py [SRC_DIR]   (default: the src/ folder beside this script's folder)
"""
import pathlib
import re
import sys

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLE_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')
QT_HEADER = re.compile(r'^(Q[A-Za-z0-9]*|Qt[A-Za-z]+/.*|q[a-z0-9_]+\.h)$')


def read_layers(src):
    ranks = {}
    for rank, line in enumerate(
            l for l in (src / "layers.txt").read_text().splitlines()
            if l.strip() and not l.lstrip().startswith("#")):
        for folder in line.split():
            ranks[folder] = rank
    return ranks


def folder_of(relative, ranks):
    """The longest listed folder that holds the path, or None."""
    parts = pathlib.PurePosixPath(relative).parts
    for length in range(len(parts) - 1, 0, -1):
        candidate = "/".join(parts[:length])
        if candidate in ranks:
            return candidate
    return None


def check(src):
    ranks = read_layers(src)
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        own = folder_of(relative, ranks)
        if own is None:
            faults.append(f"{relative}:1: folder not listed in src/layers.txt")
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            where = f"{relative}:{number}"
            angle = ANGLE_INCLUDE.match(line)
            if angle and own.startswith("core/") and QT_HEADER.match(angle.group(1)):
                faults.append(f"{where}: the core includes Qt <{angle.group(1)}>")
                continue
            quoted = QUOTED_INCLUDE.match(line)
            if not quoted:
                continue
            target = folder_of(quoted.group(1), ranks)
            if target is None or target == own:
                continue  # a file of the same folder, or a generated or outside header
            if ranks[target] >= ranks[own]:
                relation = "a sibling" if ranks[target] == ranks[own] else "a higher"
                faults.append(f'{where}: {own} includes {relation} folder: "{quoted.group(1)}"')
    return faults


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layer fault(s); the order is in src/layers.txt", file=sys.stderr)
        return 1
    print("layers: no folder includes a higher one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
