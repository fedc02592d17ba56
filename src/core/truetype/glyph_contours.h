// Turns a glyph outline into closed contours of points and those into straight lines: quadratic
// spans are flattened into twenty points each, repeated points are dropped, and every contour is
// closed back to its first point.
#pragma once

#include <cstdint>
#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/truetype/glyph_outline.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

enum GlyphPointFlag : std::int16_t {
    FlagContourStart = 0, // first point of a contour
    FlagOutlinePoint = 1, // taken from a line record, or the first point of a curve record
    FlagCurvePoint = 2,   // produced by flattening a curve
};

struct GlyphPoint {
    double X = 0;
    double Y = 0;
    std::int16_t Flag = FlagOutlinePoint;
    friend bool operator==(const GlyphPoint&, const GlyphPoint&) = default;
};

using GlyphPointList = std::vector<GlyphPoint>;
using GlyphContour = std::vector<GlyphPoint>;
using GlyphContours = std::vector<GlyphContour>;

// The curve parameter grows by this step, held in single precision.
inline constexpr float CurveStep = 0.05f;

// Appends the points of the quadratic span A-B-C (B the control point) for t = 0, 0.05, ... while
// t <= 1. t is a float, so the sum overshoots 1 after twenty values: the span emits A first and
// never C, which is the next span's A. Each coordinate is narrowed to single precision.
void FlattenQuadratic(const GlyphPoint& a, const GlyphPoint& b, const GlyphPoint& c,
                      GlyphPointList& points);

// Walks the outline's polygons and records into points in reading order. A curve record
// continues from the last point emitted before it and ends on the last point it emits itself,
// not on its own end point. Cubic records give the "Unsupported Font Style" error.
[[nodiscard]] Result<GlyphPointList> OutlineToPoints(const GlyphOutline& outline);

// Splits the points into contours at each contour start, dropping a point whose X and Y equal
// those of the point before it in the list.
GlyphContours GatherContours(const GlyphPointList& points);

// One closed run of lines per contour (P0-P1, ..., Pm-1-P0), every coordinate times scale, Z 0,
// kind 0. A contour of one point gives one line of length zero.
GeometryList ContoursToLines(const GlyphContours& contours, double scale);

} // namespace vexo
