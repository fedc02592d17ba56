#!/usr/bin/env python3
"""Opens a DXF drawing written by vexograph --export-dxf in ezdxf, a real DXF reader, and checks
that it reads without errors and that every entity has the coordinates the file holds.

Usage: dxf_interop.py VEXOGRAPH_EXE PROJECT.vxp
"""
import math
import os
import subprocess
import sys
import tempfile

import ezdxf


def raw_entities(path):
    """The entities as written: (type, {group code: value text}) in file order."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    pairs = [(lines[i].strip(), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    entities = []
    in_entities = False
    for code, value in pairs:
        if code == "2" and value == "ENTITIES":
            in_entities = True
        elif code == "0" and value == "ENDSEC":
            in_entities = False
        elif in_entities and code == "0":
            entities.append((value, {}))
        elif in_entities and entities:
            entities[-1][1][code] = value
    return entities


def close(a, b):
    return math.isclose(a, b, rel_tol=0, abs_tol=1e-9)


def main():
    exe, project = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as home:
        out = os.path.join(home, "drawing.dxf")
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env["XDG_CONFIG_HOME"] = home
        subprocess.run([exe, "--export-dxf", os.path.basename(project), out], check=True,
                       env=env, cwd=os.path.dirname(os.path.abspath(project)))

        expected = raw_entities(out)
        doc = ezdxf.readfile(out)  # raises on a structural error
        auditor = doc.audit()
        if auditor.has_errors:
            sys.exit("ezdxf reports errors: %s" % [str(e.message) for e in auditor.errors])
        read = list(doc.modelspace())
        if len(read) != len(expected) or not expected:
            sys.exit("ezdxf read %d entities, the file holds %d" % (len(read), len(expected)))
        kinds = set()
        for entity, (kind, groups) in zip(read, expected):
            kinds.add(kind)
            num = lambda code: float(groups[code])
            if entity.dxftype() != kind:
                sys.exit("entity %s read as %s" % (kind, entity.dxftype()))
            if entity.dxf.handle != groups["5"]:
                sys.exit("handle %s read as %s" % (groups["5"], entity.dxf.handle))
            d = entity.dxf
            if kind == "LINE":
                ok = (close(d.start.x, num("10")) and close(d.start.y, num("20"))
                      and close(d.end.x, num("11")) and close(d.end.y, num("21")))
            else:
                ok = (close(d.center.x, num("10")) and close(d.center.y, num("20"))
                      and close(d.radius, num("40")))
                if kind == "ARC":
                    ok = ok and close(d.start_angle, num("50")) and close(d.end_angle, num("51"))
            if not ok:
                sys.exit("%s %s read with other coordinates" % (kind, groups["5"]))
        if "LINE" not in kinds or "ARC" not in kinds:
            sys.exit("the test drawing should hold lines and arcs, it holds %s" % sorted(kinds))
    print("ezdxf read %d entities with the written coordinates" % len(read))


if __name__ == "__main__":
    main()
