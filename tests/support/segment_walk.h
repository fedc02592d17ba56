// A background drawing of connected short segments for the drawing and printing benchmarks and
// the canvas tests. Free of the test framework, so the benchmarks build it as well.
#pragma once

#include <cstddef>

#include "core/geometry/geometry_types.h"

namespace vexo::test {

// The walk's step and the box it stays in.
struct WalkBox {
    double Step = 0.0625; // 5 pixels at 80 units across a 1600-pixel canvas
    double HalfWidth = 40;
    double HalfHeight = 25;
};

// A random walk of count segments of box.Step units inside -HalfWidth..HalfWidth by
// -HalfHeight..HalfHeight; each segment starts where the last one ended, and the walk returns to
// the origin when it would leave the box. Reproducible from its arguments alone.
GeometryList SegmentWalk(std::size_t count, WalkBox box = {});

} // namespace vexo::test
