/*
 * Turns a glyph outline into centre lines. FlattenedContours walks each polygon's records into a
 * point contour, and AppendQuadratic cuts each quadratic span into as few chords as the tolerance
 * allows. CentreLineGlyph flattens in font units at a tolerance divided by the scale, scales every
 * point to CHR units, and hands the contours to CentreLineGeometry with the CHR settings. A cubic
 * record anywhere ends the whole glyph with the unsupported-style error.
 */
#include "core/truetype/centre_line_glyph.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

// How far (CHR units) a chord of a flattened curve may stray from it.
constexpr double FlattenTolerance = 0.02;
// A span is never cut into more chords than this, however tight the tolerance.
constexpr double MaxChords = 64;

void AppendQuadratic(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c,
                     double tolerance, Contour& contour) {
    // A chord over a parameter step h strays at most |a - 2b + c| h^2 / 4 from the curve.
    const double bend = std::hypot(a.X - 2 * b.X + c.X, a.Y - 2 * b.Y + c.Y);
    // The chord count is the square root of bend over four times tolerance, rounded up. For
    // example, bend 10 and tolerance 0.02 give sqrt(125) = 11.18, so 12 chords. A straight span
    // (bend 0) still gets 1 chord, and a very tight tolerance is capped at 64.
    const double chords = std::clamp(std::ceil(std::sqrt(bend / (4 * tolerance))), 1.0, MaxChords);
    // Starting at k = 1 skips point a, which is already the contour's last point; k = chords gives
    // t = 1, so the span ends exactly on c.
    for (double k = 1; k <= chords; ++k) {
        const double t = k / chords;
        const double s = 1 - t;
        contour.push_back({s * s * a.X + 2 * s * t * b.X + t * t * c.X,
                           s * s * a.Y + 2 * s * t * b.Y + t * t * c.Y});
    }
}

} // namespace

CentreLineSettings ChrCentreLineSettings() {
    CentreLineSettings settings;
    settings.Axis.GridStep = 0.001;
    settings.Axis.CurveTolerance = 0.005;
    settings.Axis.Fill = FillRule::NonZero;
    settings.FitTolerance = 0.01;
    return settings;
}

Result<std::vector<Contour>> FlattenedContours(const GlyphOutline& outline, double tolerance) {
    std::vector<Contour> contours;
    for (const OutlinePolygon& polygon : outline.Polygons) {
        Contour& contour = contours.emplace_back();
        // Each polygon opens its own contour at its start point; Line records then append their
        // points as they are.
        contour.push_back({polygon.Start.X, polygon.Start.Y});
        for (const OutlineRecord& record : polygon.Records) {
            switch (record.Type) {
            case OutlineRecordType::Cubic:
                return UnsupportedFontStyleError();
            case OutlineRecordType::Line:
                for (const OutlinePoint& p : record.Points) {
                    contour.push_back({p.X, p.Y});
                }
                break;
            case OutlineRecordType::QSpline: {
                // Between two control points the curve passes through their midpoint.
                OutlinePoint from{contour.back().X, contour.back().Y};
                const std::vector<OutlinePoint>& q = record.Points;
                // A record with one control point makes the loop below do nothing, so that point
                // is joined by a straight segment instead.
                if (q.size() == 1) {
                    contour.push_back({q[0].X, q[0].Y});
                }
                for (std::size_t i = 0; i + 1 < q.size(); ++i) {
                    // Every point but the last is a control point, and the last is the span's end.
                    // For q = [c1, c2, e], i = 0 curves from the previous point via c1 to the
                    // midpoint of c1 and c2. Then i = 1 curves from that midpoint via c2 to e.
                    const OutlinePoint to =
                        i + 2 < q.size()
                            ? OutlinePoint{(q[i].X + q[i + 1].X) / 2, (q[i].Y + q[i + 1].Y) / 2}
                            : q[i + 1];
                    AppendQuadratic(from, q[i], to, tolerance, contour);
                    from = to;
                }
                break;
            }
            }
        }
    }
    return contours;
}

Result<GeometryList> CentreLineGlyph(const GlyphOutline& outline, double scale) {
    // Chords are measured in font units, so the CHR tolerance is divided by the scale. For
    // example, scale 0.01 gives 0.02 / 0.01 = 2 font units, which is back to 0.02 after scaling.
    Result<std::vector<Contour>> contours = FlattenedContours(outline, FlattenTolerance / scale);
    if (!contours) {
        return contours.Error();
    }
    for (Contour& contour : contours.Value()) {
        for (ContourPoint& p : contour) {
            p = {p.X * scale, p.Y * scale};
        }
    }
    return CentreLineGeometry(contours.Value(), ChrCentreLineSettings());
}

} // namespace vexo
