// The region of a set of contours on an integer grid: the points snapped, the contours united by
// their fill rule (Clipper) into simple polygons, outer ones counter-clockwise and holes
// clockwise. The Voronoi diagram is built on these integer segments.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "core/common/result.h"
#include "core/medial/medial_axis.h"

namespace vexo {

struct GridPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    friend auto operator<=>(const GridPoint&, const GridPoint&) = default;
};

using GridPolygon = std::vector<GridPoint>;

// Grid point (i, j) stands for the plane point Origin + (i, j) * Step.
struct GridFrame {
    double OriginX = 0;
    double OriginY = 0;
    double Step = 1;

    GridPoint Snap(const ContourPoint& p) const;
    ContourPoint ToPlane(double gridX, double gridY) const {
        return {OriginX + gridX * Step, OriginY + gridY * Step};
    }
    double ToPlane(double gridLength) const { return gridLength * Step; }
};

struct GridRegion {
    GridFrame Frame;
    // Each has at least three points and a non-zero area; the region is on the left of every
    // edge. Two polygons, or two stretches of one, may share a vertex but no more.
    std::vector<GridPolygon> Polygons;
};

// Snaps and unites the contours. Fails on a coordinate that is not finite, on a box wider than
// MaxGridSpan steps, and when the united polygons still have edges that meet other than at shared
// end points.
[[nodiscard]] Result<GridRegion> NormaliseRegion(std::span<const Contour> contours, double step,
                                                 FillRule fill);

} // namespace vexo
