// Straight-line approximation of DXF ELLIPSE entities in 3-degree steps of a single-precision
// parameter, as drawings made with earlier versions were approximated.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"

namespace vexo {

// The points of the approximation, to be joined by straight lines. Angles are the ellipse's
// parameters in degrees, counter-clockwise; an end below the start wraps through a full turn. The
// first line has zero length (the parameter's first value is the start itself); a full ellipse
// gives 122 points, i.e. 121 lines.
std::vector<Point3> ApproximateEllipse(const Point3& centre, const Point3& majorAxisEnd,
                                       double ratio, double startDegrees, double endDegrees);

} // namespace vexo
