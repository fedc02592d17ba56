// Turns one contour as a font stores it (points tagged on-curve, quadratic off-curve or cubic
// off-curve) into an outline polygon: a start point, line records for runs of on-curve points and
// quadratic spline records for runs of control points ending on an on-curve point.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/truetype/glyph_outline.h"

namespace vexo {

enum class PointTag : std::uint8_t { On, Conic, Cubic };

struct TaggedPoint {
    OutlinePoint Point;
    PointTag Tag = PointTag::On;
};

// A contour that starts with a control point starts at its last point when that one is on the
// curve, else at the midpoint of its last and first points. The closing segment back to the start
// is implicit, except after trailing control points, whose spline record ends on the start. Cubic
// points give a Cubic record. An empty contour gives nothing.
std::optional<OutlinePolygon> PolygonFromContour(std::span<const TaggedPoint> contour);

} // namespace vexo
