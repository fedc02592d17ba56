// The part of the Voronoi diagram of a region's edges (Boost.Polygon) that lies inside the
// region, in grid units: the medial axis before it is checked and mapped back to the plane.
#pragma once

#include "core/common/result.h"
#include "core/medial/grid_region.h"
#include "core/medial/medial_axis.h"

namespace vexo {

// tolerance bounds, in grid units, how far sampled curves and radii stray from the true ones.
// Fails when the diagram's own structure is inconsistent or a vertex is not equally far from
// the sites around it. The axis's Boundary is left empty.
[[nodiscard]] Result<MedialAxis> InsideVoronoiAxis(const GridRegion& region, double tolerance,
                                                   bool keepSecondary);

} // namespace vexo
