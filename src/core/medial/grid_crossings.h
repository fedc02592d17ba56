// Whether the edges of integer polygons meet only at shared end points, as the Voronoi builder
// requires: no crossing, no vertex inside another edge, no overlap, no edge of length zero.
#pragma once

#include <vector>

#include "core/medial/grid_region.h"

namespace vexo {

// Exact on coordinates of magnitude up to 2^60. The edges are sorted into square cells first, so
// a glyph-sized input is checked in about linear time.
bool EdgesMeetOnlyAtEnds(const std::vector<GridPolygon>& polygons);

} // namespace vexo
