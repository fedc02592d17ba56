#!/usr/bin/env python3
"""The machine profiles proven in the controllers' own parsers. For one profile, a corpus of 216
programs written by vexograph -QUIETCONVERT covers every combination of 1 to 6 decimal places,
I/J centres from the start, absolute I/J centres and R words, absolute and incremental
coordinates, and two-axis output, three-axis output and several Z passes (a laser: one, two and
three passes, with and without air assist), over two projects (round letters from 0.021 to 2,100
high, rotated, mirrored and on arcs, and a plate of both fonts), with the travel ordering off, per
object and across objects, and headers, footers and cutting codes of the kinds users write.

- "GRBL" and "GRBL laser": GRBL 1.1's own parser and planner (grbl-check, --laser for the laser)
  must accept every program. For "GRBL", header lines of many kinds also go through the profile
  and through GRBL's parser: what the profile writes GRBL accepts, and where GRBL refuses a line
  the profile refuses it first, naming it (a few more, that GRBL would act on wrongly, too).
- "LinuxCNC / generic": LinuxCNC's interpreter rs274 must read every program without an error.
- Every profile: the toolpath of each program, read by the project's G-code reader, equals that
  of the program written without a profile (the laser's: repeated for each pass) within half a
  unit of the last decimal (toolpath_compare).
- "GRBL laser": no Z word, exactly one M4 (the laser on, before the first move), M5 after the last
  move, S only on the M4 line, no feed move while the laser is off.

--measure writes the programs without a profile (today's writer) with the headers users paste, runs
them through GRBL and prints how many it refuses and why, without failing.

Usage: gcode_profile_corpus.py VEXOGRAPH SWEEP_FOLDER PROFILE [--grbl-check PATH] [--rs274 PATH]
                               [--compare TOOLPATH_COMPARE] [--measure] [--keep FOLDER]
  PROFILE: "GRBL", "GRBL laser" or "LinuxCNC / generic".
Environment: GVALIDATE (a built gvalidate for grbl-check), VEXO_REQUIRE_GRBL=1 (CI: a missing GRBL
validator fails instead of skipping).
"""
import argparse
import collections
import concurrent.futures
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77  # CTest's skip status (SKIP_RETURN_CODE)
ARC_MODES = ("I/J from start", "I/J absolute", "R")
BASE = {
    "Z Retract": "2", "Z Approach": "0.2", "Z Top Of Material": "0", "Z Step": "0.02",
    "Z Depth": "-0.05", "Feedrate": "250", "Plunge Rate": "50",
}
# Headers, footers and two-axis cutting codes of the kinds users write, per profile. GRBL's must
# be ones GRBL accepts (the others are refused before anything is written, which
# gcode_profile_codes checks); the LinuxCNC ones set the modes the body relies on.
GRBL_HEADERS = ["", "G21 G90 G17 G94\r\nM3 S12000\r\n", "G20 (inch job)\r\n",
                "G21 G54 (metric, first work offset)\r\nF300\r\n"]
GRBL_FOOTERS = ["", "M5\r\nG0 Z5\r\nM30\r\n", "M5\r\nM2\r\n"]
LASER_HEADERS = ["", "G21 (laser job)\r\n", "G21 G54\r\n"]
LASER_FOOTERS = ["", "G0 X0 Y0\r\nM2\r\n"]
CODES = [("M3 S1000^M", "M5^M"), ("M3", "M5^M"), ("G4 P0.2^M", "")]
# What users paste from their machine's usual programs (with the distance mode of the options),
# for the measurement of today's writer.
USER_HEADERS = [("{mode}\r\n", ""), ("%\r\nG21 {mode}\r\n", "M2\r\n%\r\n"),
                ("G21 {mode} G17\r\n", "M5\r\nM30\r\n"), ("G20 {mode}\r\n", "M30\r\n")]


# Header lines and how GRBL takes them: "ok" both GRBL and the profile accept the line, "refused"
# both refuse it, "stricter" the profile refuses what GRBL's parser lets through (real-time
# characters, a system command, arcs and moves whose start is unknown).
HEADER_LINES = [
    ("G21 G90", "ok"), ("g20 g90 (lower case)", "ok"), ("G17 G21 G40 G49 G80 G90 G94", "ok"),
    ("M3 S12000", "ok"), ("T1", "ok"), ("G54", "ok"), ("G92 X0 Y0", "ok"), ("G28", "ok"),
    ("(only a comment)", "ok"), ("; only a comment", "ok"), ("G4 P0.5", "ok"), ("F100", "ok"),
    ("G0 X0 Y0", "ok"), ("G10 L20 P1 X0 Y0", "ok"), ("M8", "ok"), ("G61", "ok"),
    ("N10 G0 X1", "ok"), ("G1 X0 Y0 F250", "ok"), ("G43.1 Z-1", "ok"), ("G91.1", "ok"),
    ("%", "refused"), ("G90.1", "refused"), ("G41 D1", "refused"), ("G43 H1", "refused"),
    ("G64", "refused"), ("M6", "refused"), ("T1 M6", "refused"), ("G81 X0 Y0 Z-1 R1", "refused"),
    ("#1=5", "refused"), ("G0 X1.5E3", "refused"), ("G1 X10", "refused"), ("G4", "refused"),
    ("G10 L2 X0", "ok"), ("G10 X0", "refused"), ("G10 P1 X0", "refused"), ("G92", "refused"), ("M7", "refused"), ("G0 X1 G1 Y1", "refused"),
    ("G0 X1 X2", "refused"), ("S-1", "refused"), ("G80 X1", "refused"), ("G53 G2 X1", "refused"),
    ("G0 X" + "1" * 78, "refused"), ("G20 G21", "refused"), ("G0 I1", "refused"),
    ("M3 S1000 (go!)", "stricter"), ("$H", "stricter"), ("G2 X1 Y1 I1", "stricter"),
    ("X0 Y0", "stricter"),
]


def check_codes(exe, env, folder, projects, grbl_check_path):
    """Each header line through the GRBL profile and through GRBL's own parser."""
    errors = []
    verdicts = {}
    for n, (line, expected) in enumerate(HEADER_LINES):
        stem = os.path.join(folder, "h%02d" % n)
        values = dict(BASE, **{"G Code Header": line, "Machine Profile": "GRBL"})
        settings_file(stem + ".stg", values)
        run = subprocess.run([exe, "-QUIETCONVERT", projects["plate"], stem + ".nc",
                              stem + ".stg"], env=env, cwd=folder, capture_output=True,
                             text=True, timeout=300)
        written = run.returncode == 0
        if written != (expected == "ok"):
            errors.append("header %r: %s, expected %s" % (
                line, "written" if written else "refused (%d): %s" % (run.returncode,
                                                                      run.stderr.strip()),
                expected))
        if expected in ("ok", "refused"):
            if not written:
                with open(stem + ".nc", "w", newline="") as f:
                    f.write(line + "\r\nG0X0Y0\r\n")
            verdicts[stem + ".nc"] = (line, expected)
    replies = grbl_check(grbl_check_path, sorted(verdicts), False)
    for path, (line, expected) in verdicts.items():
        if (replies[path] is None) != (expected == "ok"):
            errors.append("header %r: GRBL %s" % (line, replies[path] or "accepts it"))
    return errors


def plate_project(path):
    """Both fonts: lines (default.chr) and round letters (round.chr), mirrored left-right and
    up-down, several lines, rotated, 0.02 and 2,000 high, on an arc."""
    objects = [
        ("default.chr", "Plate 42", 1.5, 0, 0, 0, 0, 0, 1, 0),
        ("round.chr", "OCDSQos", 0.9, 1, -3, 90, 0, 0, 1, 1),
        ("round.chr", "sQO^MDCo^MSos", 0.35, -6.5, 2.2, -33, 0, 0, 1, 2),
        ("default.chr", "tiny", 0.02, 3.3, -1.1, 12, 0, 0, 1, 0),
        ("round.chr", "QOS", 2000, -2500, 3000, 7.5, 0, 0, 1, 1),
        ("round.chr", "CoDs", 0.8, 12, 12, 45, -1, 0, 4.5, 2),
        ("default.chr", "ARC", 1.1, 12, 12, 300, -1, -1, 6.2, 0),
    ]
    lines = ["[Vexograph Project File]", ""]
    for font, text, height, x, y, angle, on_arc, ccw, radius, mirror in objects:
        lines += ["[Text Object]", "Font = " + font, 'Text = "%s"' % text,
                  "Height = %s" % height, "X Location = %s" % x, "Y Location = %s" % y,
                  "Angle = %s" % angle, "On Arc = %s" % on_arc, "Arc CCW = %s" % ccw,
                  "Arc Radius = %s" % radius, "Text Alignment = 7", "Spacing = 50",
                  "Scaling = 50", "Line Spacing = 50", "Mirror = %d" % mirror, ""]
    with open(path, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def settings_file(path, values):
    lines = ["[VEXOGRAPH G-CODE EXPORT SETTINGS]"] + ["%s = %s" % kv for kv in values.items()]
    with open(path, "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in lines))


def flag(on):
    return "-1 " if on else " 0 "


class Program:
    """One program of the corpus: its options, and its reference written without a profile."""

    def __init__(self, number, profile, places, arc, incremental, variant, project):
        self.number, self.profile, self.places, self.arc = number, profile, places, arc
        self.incremental, self.variant, self.project = incremental, variant, project
        laser = profile == "GRBL laser"
        values = dict(BASE)
        values["Decimal Places"] = str(places)
        values["Incremental Output"] = flag(incremental)
        values["Arc IJ Absolute"] = flag(arc == "I/J absolute")
        values["Arc R Output"] = flag(arc == "R")
        travel = number % 3
        values["Short Travel"] = flag(travel > 0)
        values["Global Travel Order"] = flag(travel == 2)
        self.passes = 1
        if laser:
            self.passes = variant + 1
            values["Three Axis Output"] = flag(number % 2 == 0)  # ignored by the laser
            values["Laser Passes"] = str(self.passes)
            values["Laser Power"] = ("1000", "650.5", "0")[number % 3]
            values["Air Assist"] = flag(variant != 1)
        else:
            values["Three Axis Output"] = flag(variant > 0)
            values["Enable Z Step"] = flag(variant == 2)
        self.two_axis = laser or variant == 0
        start, end = ("", "")
        if not laser and variant == 0:
            start, end = CODES[number % len(CODES)]
        values["Cutting Start Code"], values["Cutting End Code"] = start, end
        header = footer = ""
        if profile == "GRBL":
            header = GRBL_HEADERS[number % len(GRBL_HEADERS)]
            footer = GRBL_FOOTERS[number % len(GRBL_FOOTERS)]
        elif laser:
            header = LASER_HEADERS[number % len(LASER_HEADERS)]
            footer = LASER_FOOTERS[number % len(LASER_FOOTERS)]
        elif profile == "LinuxCNC / generic":
            units = "G20" if number % 4 == 3 else "G21"
            modes = "%s G17 %s %s" % (units, "G91" if incremental else "G90",
                                      "G90.1" if arc == "I/J absolute" else "G91.1")
            if number % 2:
                header, footer = "%\r\n(LinuxCNC)\r\n" + modes + "\r\n", "M2\r\n%\r\n"
            else:
                header, footer = modes + "\r\n", "M2\r\n"
        else:  # today's writer, with what users paste
            header, footer = USER_HEADERS[number % len(USER_HEADERS)]
            header = header.format(mode="G91" if incremental else "G90")
        values["G Code Header"] = header.replace("\r\n", "^M")
        values["G Code Footer"] = footer.replace("\r\n", "^M")
        self.values = values
        # The reference: the same options without a profile (a laser's: two-axis, no codes).
        reference = {k: v for k, v in values.items()
                     if k not in ("G Code Header", "G Code Footer")}
        if laser:
            reference["Three Axis Output"] = flag(False)
        self.reference = reference
        # Half of the profile programs name their profile on the command line, half in the file.
        self.on_command_line = profile not in (None, "none") and number % 2 == 1
        if profile not in (None, "none") and not self.on_command_line:
            values["Machine Profile"] = profile

    def name(self):
        return "%03d %s, %d decimals, %s, %s, %s" % (
            self.number, self.project, self.places, self.arc,
            "incremental" if self.incremental else "absolute",
            ("%d passes" % self.passes) if self.profile == "GRBL laser"
            else ("two-axis", "three-axis", "Z passes")[self.variant])


def corpus(profile):
    programs = []
    for n, (places, arc, incremental, variant, project) in enumerate(itertools.product(
            range(1, 7), ARC_MODES, (False, True), range(3), ("sweep", "plate"))):
        programs.append(Program(n, profile, places, arc, incremental, variant, project))
    return programs


def convert(exe, env, folder, projects, program, reference):
    """Writes the program and (with reference) its reference; the paths, or an error text."""
    stem = os.path.join(folder, "p%03d" % program.number)
    settings_file(stem + ".stg", program.values)
    settings_file(stem + "-ref.stg", program.reference)
    project = projects[program.project]
    out = stem + ".nc"
    args = [exe, "-QUIETCONVERT", project, out, stem + ".stg"]
    if program.on_command_line:
        args += ["--profile", program.profile]
    run = subprocess.run(args, env=env, cwd=folder, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        return None, "vexograph failed (%d): %s" % (run.returncode, run.stderr.strip())
    if not reference:
        return (out, None), None
    ref = stem + "-ref.nc"
    run = subprocess.run([exe, "-QUIETCONVERT", project, ref, stem + "-ref.stg"], env=env,
                         cwd=folder, capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        return None, "vexograph failed on the reference (%d): %s" % (run.returncode, run.stderr)
    return (out, ref), None


def grbl_check(grbl_check_path, files, laser):
    """{file: None when accepted, else GRBL's reply}."""
    results = {}
    chunks = [files[i::2] for i in range(2)]

    def run(chunk):
        if not chunk:
            return ""
        args = [sys.executable, grbl_check_path] + (["--laser"] if laser else []) + chunk
        return subprocess.run(args, capture_output=True, text=True, timeout=3600).stdout

    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        outputs = list(pool.map(run, chunks))
    for line in "".join(outputs).splitlines():
        path, _, reply = line.partition(": ")
        results[path] = None if reply.startswith("ok") else reply
    for f in files:
        results.setdefault(f, "grbl-check gave no answer")
    return results


def rs274_check(rs274, path):
    # Each run in a folder of its own: the interpreter keeps files in its working folder.
    with tempfile.TemporaryDirectory() as cwd:
        run = subprocess.run([rs274, "-g", os.path.abspath(path)], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=600, cwd=cwd)
    message = run.stderr.replace("executing", "").strip()
    if run.returncode != 0 or message:
        return message or "exit status %d" % run.returncode
    return None


WORD = re.compile(r"([A-Z])([-+]?[0-9.]+)")


def laser_faults(path):
    """The laser rules, read from the program's own lines (comments aside)."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    faults = []
    m4 = m5 = 0
    on = False
    motion = None
    moved_while_on = False
    for number, line in enumerate(lines, 1):
        code = re.sub(r"\([^)]*\)|;.*", "", line).upper().replace(" ", "")
        words = WORD.findall(code)
        letters = [w[0] for w in words]
        if "Z" in letters:
            faults.append("line %d has a Z word: %s" % (number, line))
        if "S" in letters and ("M", "4") not in [(w[0], w[1]) for w in words]:
            faults.append("line %d has an S word outside the M4 line: %s" % (number, line))
        for letter, value in words:
            if letter == "M" and float(value) == 4:
                m4 += 1
                on = True
            elif letter == "M" and float(value) in (3, 5):
                m5 += float(value) == 5
                on = False
            elif letter == "G" and float(value) in (0, 1, 2, 3):
                motion = int(float(value))
        if {"X", "Y"} & set(letters):
            if motion in (1, 2, 3) and not on:
                faults.append("line %d cuts with the laser off: %s" % (number, line))
            moved_while_on |= on
    if m4 != 1:
        faults.append("%d M4 words, not one" % m4)
    if m5 < 1 or on:
        faults.append("the laser is not off (M5) after the last move")
    if not moved_while_on:
        faults.append("nothing is cut with the laser on")
    return faults


def compare(tool, program, out, ref):
    tolerance = 0.5 * 10.0 ** -program.places
    absolute = program.arc == "I/J absolute"
    args = [tool, "--passes", str(program.passes),
            "--skip-head", str(program.values["G Code Header"].count("^M")),
            "--skip-tail", str(program.values["G Code Footer"].count("^M"))]
    args += ["--incremental"] if program.incremental else []
    args += ["--reference-centres-absolute"] if absolute else []
    args += ["--centres-absolute"] if absolute and program.profile == "LinuxCNC / generic" else []
    run = subprocess.run(args + [repr(tolerance), ref, out], capture_output=True, text=True,
                         timeout=600)
    found = re.match(r"moves (\d+) replaced (\d+) shifted (\d+) same (\S+) replaced (\S+)",
                     run.stdout)
    figures = tuple(float(v) for v in found.groups()) if found else None
    if run.returncode != 0:
        return (run.stdout + run.stderr).strip(), figures
    return None, figures


def find_grbl_check(given):
    for candidate in (given, os.environ.get("VEXO_GRBL_CHECK")):
        if candidate and os.path.exists(candidate):
            return candidate
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("exe")
    parser.add_argument("sweep")
    parser.add_argument("profile")
    parser.add_argument("--grbl-check")
    parser.add_argument("--rs274")
    parser.add_argument("--compare")
    parser.add_argument("--measure", action="store_true")
    parser.add_argument("--keep")
    args = parser.parse_args()
    profile = "none" if args.measure else args.profile
    grbl = profile in ("GRBL", "GRBL laser", "none")
    grbl_check_path = find_grbl_check(args.grbl_check) if grbl else None
    if grbl and not grbl_check_path:
        message = "GRBL's validator (grbl-check) not found: build it with ../shared/tools/" \
                  "grbl-validate/build, or pass --grbl-check"
        if os.environ.get("VEXO_REQUIRE_GRBL") == "1":
            sys.exit(message)
        print("skipped: " + message)
        sys.exit(SKIP)
    if profile == "LinuxCNC / generic" and not (args.rs274 and shutil.which(args.rs274)):
        sys.exit("rs274 not found: install Debian's linuxcnc-uspace (scripts/install-deps.sh)")

    programs = corpus(profile)
    errors = []
    with tempfile.TemporaryDirectory() as home:
        folder = args.keep or home
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(args.sweep):
            shutil.copy(os.path.join(args.sweep, name), folder)
        projects = {"sweep": "sweep.vxp", "plate": "plate.vxp"}
        plate_project(os.path.join(folder, "plate.vxp"))
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            written = list(pool.map(
                lambda p: convert(args.exe, env, folder, projects, p, bool(args.compare)),
                programs))
        files = {}
        for program, (paths, error) in zip(programs, written):
            if error:
                errors.append("%s: %s" % (program.name(), error))
            else:
                files[program.number] = paths
        refusals = collections.Counter()
        if grbl:
            replies = grbl_check(grbl_check_path, [files[n][0] for n in sorted(files)],
                                 profile == "GRBL laser")
            for program in programs:
                if program.number not in files:
                    continue
                reply = replies[files[program.number][0]]
                if reply:
                    found = re.search(r"error:(\d+)", reply)
                    refusals["error:" + found.group(1) if found else reply] += 1
                    errors.append("%s: GRBL refuses %s" % (program.name(), reply))
        if profile == "GRBL":
            errors += check_codes(args.exe, env, folder, projects, grbl_check_path)
        if args.measure:
            print("GRBL refused %d of %d programs written without a profile" % (
                sum(refusals.values()), len(files)))
            for reason, count in refusals.most_common():
                print("  %4d %s" % (count, reason))
            return
        if profile == "LinuxCNC / generic":
            # One interpreter at a time: two at once share its memory and crash now and then.
            results = [rs274_check(args.rs274, files[n][0]) for n in sorted(files)]
            for n, error in zip(sorted(files), results):
                if error:
                    errors.append("%s: rs274: %s" % (programs[n].name(), error))
        if profile == "GRBL laser":
            for n in sorted(files):
                errors += ["%s: %s" % (programs[n].name(), f) for f in laser_faults(files[n][0])]
        if args.compare:
            with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
                results = list(pool.map(
                    lambda n: compare(args.compare, programs[n], *files[n]), sorted(files)))
            moves = replaced = shifted = 0
            same = other = 0.0
            for n, (error, figures) in zip(sorted(files), results):
                if error:
                    errors.append("%s: not the same path: %s" % (programs[n].name(), error))
                if figures:
                    moves += figures[0]
                    replaced += figures[1]
                    shifted += figures[2]
                    same, other = max(same, figures[3]), max(other, figures[4])
            print("%s: %d of %d feed moves written with other words, %d a unit away (incremental "
                  "ties); largest distance from today's path %.4g units of the last decimal where "
                  "the words are the same, %.4g where they differ" % (
                      profile, replaced, moves, shifted, same, other))
    if errors:
        sys.exit("%s: %d problems in %d programs:\n%s" % (profile, len(errors), len(programs),
                                                        "\n".join(errors)))
    print("%s: %d programs, %s" % (profile, len(programs), {
        "GRBL": "GRBL accepts every one", "GRBL laser": "GRBL in laser mode accepts every one",
        "LinuxCNC / generic": "rs274 reads every one without an error"}[profile]) +
        (", each on the path written without a profile" if args.compare else ""))


if __name__ == "__main__":
    main()
