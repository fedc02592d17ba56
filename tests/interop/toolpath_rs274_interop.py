#!/usr/bin/env python3
"""Compares the moves that the editor's toolpath preview reads from a G-code program with the
moves LinuxCNC's standalone interpreter rs274 (Debian's linuxcnc-uspace) makes of it, in every
output mode: absolute and incremental coordinates, I/J from the start, absolute I/J and R words,
two-axis output with cutting codes, three-axis output and several Z passes. Every move must be of
the same kind (rapid or feed, straight or arc, the same direction round) and end at the same point,
arcs around the same centre, within one unit of the last decimal the interpreter prints.

Usage: toolpath_rs274_interop.py VEXOGRAPH_EXE RS274_EXE TOOLPATH_MOVES_EXE PROJECT.vxp
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The interpreter prints 4 decimals; the programs are written with 4 too.
TOLERANCE = 1e-4 + 1e-9
BASE = {
    "Decimal Places": "4", "Z Retract": "2", "Z Approach": "0.2", "Z Top Of Material": "0",
    "Z Step": "0.02", "Z Depth": "-0.05", "Feedrate": "25", "Plunge Rate": "5",
    "Enable Z Step": "0", "Three Axis Output": "-1", "Incremental Output": "0",
    "Arc IJ Absolute": "0", "Arc R Output": "0", "Cutting End Code": "",
    "Cutting Start Code": "", "G Code Header": "", "G Code Footer": "",
}
CASES = {
    "absolute, I/J from start": {},
    "incremental, I/J from start": {"Incremental Output": "-1"},
    "absolute, I/J absolute": {"Arc IJ Absolute": "-1"},
    "incremental, I/J absolute": {"Incremental Output": "-1", "Arc IJ Absolute": "-1"},
    "absolute, R": {"Arc R Output": "-1"},
    "incremental, R": {"Incremental Output": "-1", "Arc R Output": "-1"},
    "two-axis with cutting codes": {"Three Axis Output": "0", "Cutting End Code": "M5^M",
                                    "Cutting Start Code": "M3 S1000 (down)^M"},
    "three passes, incremental": {"Enable Z Step": "-1", "Incremental Output": "-1"},
    "three passes, absolute, R": {"Enable Z Step": "-1", "Arc R Output": "-1"},
}
CANON = re.compile(r"(STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED)\(([^)]*)\)")


def settings_file(path, overrides):
    values = dict(BASE, **overrides)
    lines = ["[VEXOGRAPH G-CODE EXPORT SETTINGS]"] + ["%s = %s" % kv for kv in values.items()]
    with open(path, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def rs274_moves(rs274, path, body, incremental, centre_absolute):
    """The interpreter's moves after the program's start, as the tool prints them."""
    with open(path, "w", newline="") as f:
        f.write("G21 G17 G90 G00 X0 Y0 Z0\r\n%s %s\r\n(DEBUG,START)\r\n%sM2\r\n" % (
            "G91" if incremental else "G90", "G90.1" if centre_absolute else "G91.1", body))
    run = subprocess.run([rs274, "-g", path], stdin=subprocess.DEVNULL, capture_output=True,
                         text=True, timeout=120)
    message = run.stderr.replace("executing", "").strip()
    if run.returncode != 0 or message:
        return message or "exit status %d" % run.returncode, []
    moves = []
    started = False
    for line in run.stdout.splitlines():
        if 'MESSAGE("START")' in line:
            started = True
            continue
        found = CANON.search(line)
        if not started or not found:
            continue
        numbers = [float(v) for v in found.group(2).split(",")]
        if found.group(1) == "ARC_FEED":
            # end X, end Y, centre X, centre Y, turns (negative clockwise), end Z, ...
            moves.append(("A", numbers[0], numbers[1], numbers[5], numbers[2], numbers[3],
                          "cw" if numbers[4] < 0 else "ccw"))
        else:
            kind = "R" if found.group(1) == "STRAIGHT_TRAVERSE" else "F"
            moves.append((kind, numbers[0], numbers[1], numbers[2]))
    return None, moves


def preview_moves(tool, path, incremental, centre_absolute):
    run = subprocess.run([tool, path, "1" if incremental else "0", "1" if centre_absolute else "0"],
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        return "toolpath_moves: exit status %d %s" % (run.returncode, run.stderr.strip()), []
    moves = []
    for line in run.stdout.splitlines():
        words = line.split()
        moves.append(tuple([words[0]] + [float(w) for w in words[1:6]] + words[6:]))
    return None, moves


def compare(name, expected, got):
    if len(expected) != len(got):
        return ["%s: rs274 makes %d moves, the preview %d" % (name, len(expected), len(got))]
    for n, (a, b) in enumerate(zip(expected, got)):
        same_kind = a[0] == b[0] and (a[0] != "A" or a[6] == b[6])
        if not same_kind or max(abs(x - y) for x, y in zip(a[1:6], b[1:6])) > TOLERANCE:
            return ["%s: move %d is %s in rs274, %s in the preview" % (name, n + 1, a, b)]
    return []


def main():
    exe, rs274, tool, project = sys.argv[1:5]
    if not shutil.which(rs274):
        sys.exit("rs274 not found: install Debian's linuxcnc-uspace (scripts/install-deps.sh)")
    errors = []
    counts = {}
    with tempfile.TemporaryDirectory() as home:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_CONFIG_HOME"] = home
        for name, overrides in CASES.items():
            values = dict(BASE, **overrides)
            incremental = values["Incremental Output"] == "-1"
            centre_absolute = values["Arc IJ Absolute"] == "-1"
            stg = os.path.join(home, "settings.stg")
            body_path = os.path.join(home, "body.nc")
            settings_file(stg, overrides)
            subprocess.run([exe, "-QUIETCONVERT", os.path.basename(project), body_path, stg],
                           check=True, env=env, cwd=os.path.dirname(os.path.abspath(project)))
            with open(body_path, "rb") as f:
                body = f.read().decode("cp1252")
            error, expected = rs274_moves(rs274, os.path.join(home, "run.ngc"), body, incremental,
                                          centre_absolute)
            if error:
                errors.append("%s: rs274: %s" % (name, error))
                continue
            error, got = preview_moves(tool, body_path, incremental, centre_absolute)
            if error:
                errors.append("%s: %s" % (name, error))
                continue
            errors += compare(name, expected, got)
            counts[name] = (len(got), sum(1 for m in got if m[0] == "A"),
                            sum(1 for m in got if m[0] == "R"))
    for name, (moves, arcs, rapids) in counts.items():
        if arcs == 0 or rapids == 0:
            errors.append("%s: %d arcs and %d rapid moves; the fixture must have both" % (
                name, arcs, rapids))
    if errors:
        sys.exit("the preview and rs274 disagree:\n%s" % "\n".join(errors))
    print("the preview reads %d programs as rs274 does: %s" % (
        len(counts), ", ".join("%s %d moves" % (n, c[0]) for n, c in counts.items())))


if __name__ == "__main__":
    main()
