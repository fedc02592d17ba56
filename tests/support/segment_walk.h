// A background drawing of connected short segments for the drawing and printing benchmarks.
#pragma once

#include <cstddef>

#include "core/geometry/geometry_types.h"

namespace vexo::bench {

// A random walk of count segments of 0.0625 units (5 pixels at 80 units across a 1600-pixel
// canvas) inside -40..40 by -25..25; each segment starts where the last one ended, and the walk
// returns to the origin when it would leave that box. Reproducible from the count alone.
GeometryList SegmentWalk(std::size_t count);

} // namespace vexo::bench
