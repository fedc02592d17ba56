// Arcs given by a bulge, as polylines in drawings and fonts store them.
#pragma once

#include "core/geometry/geometry_types.h"

namespace vexo {

// The arc from start to end whose bulge is the tangent of a quarter of its angle, counter-clockwise
// when positive; more than half a circle when its size is over 1. The centre of coincident ends is
// the start. The centre is finite for every finite bulge other than 0 and a chord that fits in a
// double.
GeoElement BulgeArc(const Point3& start, const Point3& end, double bulge);

} // namespace vexo
