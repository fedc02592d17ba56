#!/usr/bin/python3
"""Writes the ezdxf interoperability corpus: one small DXF file per entity type in R12 and R2000
form, and beside each a .expected file with the geometry ezdxf itself reports for it.

Run with Debian's python3-ezdxf:  /usr/bin/python3 make_corpus.py
Each .expected line is a record name followed by numbers (a TEXT record ends with its text):
  line X1 Y1 X2 Y2                  a straight segment
  arc CX CY R SX SY EX EY CCW       an arc with its end points (CCW 1 counter-clockwise, 0 not)
  point X Y                         a POINT's location
  circle CX CY R
  curve_start X Y / curve_end X Y   ends of a tessellated curve
  curve X Y                         a point of ezdxf's own dense tessellation of the curve
  text X Y HEIGHT ROTATION CONTENT
"""
import math
import os

import ezdxf
from ezdxf.math import Vec3

HERE = os.path.dirname(os.path.abspath(__file__))
DENSE = 2000


def fmt(*values):
    return " ".join(repr(float(v)) for v in values)


def wcs_arc(arc):
    """Centre, radius and end points of an ARC in world coordinates (its OCS may be mirrored)."""
    centre = arc.ocs().to_wcs(arc.dxf.center)
    # start_point and end_point are world coordinates already. Seen from below (extrusion
    # pointing down) the arc runs clockwise in world coordinates.
    return centre, arc.dxf.radius, arc.start_point, arc.end_point, arc.dxf.extrusion.z > 0


def polyline_segments(entity, first):
    """The segments of a polyline in order. ezdxf turns a clockwise bulge into a counter-clockwise
    ARC with its ends swapped; the cursor (where the last segment ended) tells them apart."""
    out = []
    cursor = Vec3(first)
    for part in entity.virtual_entities():
        if part.dxftype() == "LINE":
            out.extend(describe(part))
            cursor = part.dxf.end
            continue
        c, r, s, e, _ = wcs_arc(part)
        if s.isclose(cursor, abs_tol=1e-9):
            out.append("arc " + fmt(c.x, c.y, r, s.x, s.y, e.x, e.y, 1))
            cursor = e
        else:
            out.append("arc " + fmt(c.x, c.y, r, e.x, e.y, s.x, s.y, 0))
            cursor = s
    return out


def describe(entity):
    kind = entity.dxftype()
    out = []
    if kind == "LINE":
        s, e = entity.dxf.start, entity.dxf.end
        out.append("line " + fmt(s.x, s.y, e.x, e.y))
    elif kind == "POINT":
        p = entity.dxf.location
        out.append("point " + fmt(p.x, p.y))
    elif kind == "CIRCLE":
        c = entity.dxf.center
        out.append("circle " + fmt(c.x, c.y, entity.dxf.radius))
    elif kind == "ARC":
        c, r, s, e, ccw = wcs_arc(entity)
        out.append("arc " + fmt(c.x, c.y, r, s.x, s.y, e.x, e.y, 1 if ccw else 0))
    elif kind == "LWPOLYLINE":
        out.extend(polyline_segments(entity, entity.get_points("xy")[0]))
    elif kind == "POLYLINE":
        out.extend(polyline_segments(entity, entity.vertices[0].dxf.location))
    elif kind == "SPLINE":
        tool = entity.construction_tool()
        points = list(tool.approximate(DENSE))
        out.append("curve_start " + fmt(points[0].x, points[0].y))
        out.append("curve_end " + fmt(points[-1].x, points[-1].y))
        out.extend("curve " + fmt(p.x, p.y) for p in points)
    elif kind == "ELLIPSE":
        tool = entity.construction_tool()
        start, end = tool.start_param, tool.end_param
        if end <= start:
            end += math.tau
        params = [start + (end - start) * i / (DENSE - 1) for i in range(DENSE)]
        points = list(tool.vertices(params))
        out.append("curve_start " + fmt(entity.start_point.x, entity.start_point.y))
        out.append("curve_end " + fmt(entity.end_point.x, entity.end_point.y))
        out.extend("curve " + fmt(p.x, p.y) for p in points)
    elif kind == "TEXT":
        p = entity.dxf.insert
        out.append("text " + fmt(p.x, p.y, entity.dxf.height, entity.dxf.rotation) + " "
                   + entity.dxf.text)
    return out


def write(name, version, build):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    build(msp)
    path = os.path.join(HERE, name + ".dxf")
    doc.saveas(path)
    lines = []
    for entity in msp:
        lines.extend(describe(entity))
    with open(os.path.join(HERE, name + ".expected"), "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


BULGED = [(0, 0, 0), (10, 0, 0.5), (10, 5, -1), (4, 8, 2), (0, 6, 0)]


def both_versions(name, build):
    write(name + "_r12", "R12", build)
    write(name + "_r2000", "R2000", build)


both_versions("line", lambda m: m.add_line((1.5, -2.25, 3), (12.75, 8.5, 4)))
both_versions("point", lambda m: m.add_point((3.25, 4.5)))
both_versions("circle", lambda m: m.add_circle((5, -3), 2.75))
both_versions("arc", lambda m: m.add_arc((2, 3), 4.5, 30, 250))
both_versions("arc_seen_from_below",
              lambda m: m.add_arc((2, 3), 4.5, 30, 250, dxfattribs={"extrusion": (0, 0, -1)}))
both_versions("polyline_closed_bulges",
              lambda m: m.add_polyline2d(BULGED, format="xyb", close=True))
both_versions("text", lambda m: m.add_text("Plate 42 mm", dxfattribs={
    "insert": (7.5, 2.25), "height": 3.5, "rotation": 15}))
write("lwpolyline_closed_bulges_r2000", "R2000",
      lambda m: m.add_lwpolyline(BULGED, format="xyb", close=True))
write("lwpolyline_open_r2000", "R2000",
      lambda m: m.add_lwpolyline([(0, 0), (3, 1), (6, -1), (9, 0)]))
CONTROLS = [(0, 0), (2, 5), (5, 6), (8, 1), (11, 3), (13, 0)]
write("spline_cubic_r2000", "R2000", lambda m: m.add_open_spline(CONTROLS, degree=3))
write("spline_quadratic_r2000", "R2000", lambda m: m.add_open_spline(CONTROLS, degree=2))
write("spline_rational_r2000", "R2000",
      lambda m: m.add_rational_spline(CONTROLS, [1, 2, 0.5, 1, 3, 1], degree=3))
write("ellipse_full_r2000", "R2000",
      lambda m: m.add_ellipse((4, 2), major_axis=(6, 3), ratio=0.4))
write("ellipse_arc_r2000", "R2000", lambda m: m.add_ellipse(
    (-3, 1), major_axis=(0, 5), ratio=0.6, start_param=0.5, end_param=4))
write("ellipse_arc_through_zero_r2000", "R2000", lambda m: m.add_ellipse(
    (0, 0), major_axis=(4, 0), ratio=0.5, start_param=5, end_param=1))
