// Flattening, contour gathering and line building for glyph outlines.
#include "core/truetype/glyph_contours.h"

namespace vexo {

namespace {

GlyphPoint Midpoint(const OutlinePoint& p, const OutlinePoint& q) {
    return {(p.X + q.X) / 2, (p.Y + q.Y) / 2, FlagCurvePoint};
}

GlyphPoint ToGlyphPoint(const OutlinePoint& p, std::int16_t flag) {
    return {p.X, p.Y, flag};
}

// Kept out of line: GCC 12's SLP vectorizer at -O2 drops a double-float-double round trip when
// it pairs the X and Y computations, which silently keeps full precision.
[[gnu::noinline]] double NarrowToSingle(double value) {
    return static_cast<double>(static_cast<float>(value));
}

// Narrowed to single precision like the curve parameter itself.
double QuadraticAt(double a, double b, double c, double t) {
    return NarrowToSingle(a + t * t * (a - 2 * b + c) + t * (2 * b - 2 * a));
}

// Appends the flattened spans of one quadratic B-spline record that starts at `start`.
void AppendQSpline(const GlyphPoint& start, const std::vector<OutlinePoint>& q,
                   GlyphPointList& points) {
    GlyphPoint a = start;
    for (std::size_t i = 0; i + 1 < q.size(); ++i) {
        GlyphPoint b = ToGlyphPoint(q[i], FlagCurvePoint);
        // Between two control points the curve passes through their midpoint; the last span
        // ends on the record's on-curve point.
        GlyphPoint c =
            i + 2 < q.size() ? Midpoint(q[i], q[i + 1]) : ToGlyphPoint(q[i + 1], FlagCurvePoint);
        FlattenQuadratic(a, b, c, points);
        a = c;
    }
}

} // namespace

void FlattenQuadratic(const GlyphPoint& a, const GlyphPoint& b, const GlyphPoint& c,
                      GlyphPointList& points) {
    // The float sum is part of the behaviour: it yields exactly twenty parameter values.
    for (float t = 0.0f; t <= 1.0f; t += CurveStep) {
        const double td = static_cast<double>(t);
        points.push_back(
            {QuadraticAt(a.X, b.X, c.X, td), QuadraticAt(a.Y, b.Y, c.Y, td), FlagCurvePoint});
    }
}

Result<GlyphPointList> OutlineToPoints(const GlyphOutline& outline) {
    GlyphPointList points;
    for (const OutlinePolygon& polygon : outline.Polygons) {
        points.push_back(ToGlyphPoint(polygon.Start, FlagContourStart));
        for (const OutlineRecord& record : polygon.Records) {
            if (record.Type == OutlineRecordType::Cubic) {
                return UnsupportedFontStyleError();
            }
            if (record.Points.empty()) {
                continue;
            }
            const GlyphPoint previous = points.back();
            if (record.Type == OutlineRecordType::Line) {
                for (const OutlinePoint& q : record.Points) {
                    points.push_back(ToGlyphPoint(q, FlagOutlinePoint));
                }
            } else {
                // The curve's first entry repeats where the outline stands; gathering drops it.
                points.push_back({previous.X, previous.Y, FlagCurvePoint});
                AppendQSpline(previous, record.Points, points);
            }
        }
    }
    return points;
}

GlyphContours GatherContours(const GlyphPointList& points) {
    GlyphContours contours;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GlyphPoint& p = points[i];
        if (p.Flag == FlagContourStart) {
            contours.emplace_back().push_back(p);
            continue;
        }
        if (contours.empty()) {
            continue; // no contour is open yet
        }
        if (i > 0 && p.X == points[i - 1].X && p.Y == points[i - 1].Y) {
            continue;
        }
        contours.back().push_back(p);
    }
    return contours;
}

GeometryList ContoursToLines(const GlyphContours& contours, double scale) {
    GeometryList lines;
    for (const GlyphContour& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const GlyphPoint& from = contour[i];
            const GlyphPoint& to = contour[(i + 1) % contour.size()];
            GeoElement line;
            line.Kind = ElementKind::Line;
            line.StartPt = {from.X * scale, from.Y * scale, 0};
            line.EndPt = {to.X * scale, to.Y * scale, 0};
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace vexo
