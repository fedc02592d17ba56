// Snapping and union of the contours with Clipper.
#include "core/medial/grid_region.h"

#include <clipper.hpp>

#include <cmath>
#include <limits>

#include "core/medial/grid_crossings.h"

namespace vexo {

namespace {

// Each point is snapped, and one landing on the same grid point as the point before it is dropped:
// with origin 0 and step 1e-3, (0.0001, 0) and (0.0004, 0) both round to (0, 0), so only the first
// is kept.
ClipperLib::Paths SnappedPaths(std::span<const Contour> contours, const GridFrame& frame) {
    ClipperLib::Paths paths;
    for (const Contour& contour : contours) {
        ClipperLib::Path path;
        for (const ContourPoint& p : contour) {
            const GridPoint g = frame.Snap(p);
            if (path.empty() || path.back().X != g.X || path.back().Y != g.Y) {
                path.emplace_back(g.X, g.Y);
            }
        }
        // The contour is closed, so a last point equal to the first would add an edge of length
        // zero back to the start; the loop strips each such repeat.
        while (path.size() > 1 && path.front() == path.back()) {
            path.pop_back();
        }
        // Fewer than three distinct grid points enclose no area, so such a contour never reaches
        // Clipper.
        if (path.size() >= 3) {
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

std::vector<GridPolygon> United(const ClipperLib::Paths& paths, FillRule fill) {
    const ClipperLib::PolyFillType fillType =
        fill == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero;
    ClipperLib::Clipper clipper;
    // Polygons that touch themselves come back split at the touching vertex.
    clipper.StrictlySimple(true);
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, fillType, fillType);
    std::vector<GridPolygon> polygons;
    for (const ClipperLib::Path& path : united) {
        // Output paths with fewer than three points or zero area are left out, which keeps the
        // GridRegion rule for its polygons.
        if (path.size() < 3 || ClipperLib::Area(path) == 0) {
            continue;
        }
        GridPolygon& polygon = polygons.emplace_back();
        for (const ClipperLib::IntPoint& p : path) {
            polygon.push_back({p.X, p.Y});
        }
    }
    return polygons;
}

} // namespace

GridPoint GridFrame::Snap(const ContourPoint& p) const {
    // Rounds the offset from the origin, measured in steps, to the nearest integer: with origin 10
    // and step 0.5, x = 11.3 gives 2.6 and so 3.
    return {std::llround((p.X - OriginX) / Step), std::llround((p.Y - OriginY) / Step)};
}

Result<GridRegion> NormaliseRegion(std::span<const Contour> contours, double step, FillRule fill) {
    // Starting from infinity, the first point sets both bounds; the box stays inverted only when
    // no point exists.
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Contour& contour : contours) {
        for (const ContourPoint& p : contour) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
                return Status::Fail(StatusKind::Input,
                                    "The outline has a coordinate that is not a finite number");
            }
            minX = std::min(minX, p.X);
            minY = std::min(minY, p.Y);
            maxX = std::max(maxX, p.X);
            maxY = std::max(maxY, p.Y);
        }
    }
    GridRegion region;
    if (minX > maxX) {
        return region; // no points at all
    }
    // The negated comparison makes a NaN quotient fail too; with step 1e-3, a box 1e6 wide spans
    // 1e9 steps, above 2^28, and is refused.
    if (!((maxX - minX) / step <= MaxGridSpan && (maxY - minY) / step <= MaxGridSpan)) {
        return Status::Fail(StatusKind::Input, "The outline is too large for its grid");
    }
    // The grid is laid from the box's corner so that far-off coordinates keep small integers.
    region.Frame = {minX, minY, step};
    try {
        region.Polygons = United(SnappedPaths(contours, region.Frame), fill);
    } catch (const ClipperLib::clipperException& e) {
        return Status::Fail(StatusKind::Input,
                            std::string("The outline could not be united: ") + e.what());
    }
    if (!EdgesMeetOnlyAtEnds(region.Polygons)) {
        return Status::Fail(StatusKind::Input,
                            "The united outline has edges that cross on the grid");
    }
    // Clipper returns outer polygons counter-clockwise and holes clockwise in a Y-up frame: the
    // region is on the left of every edge.
    return region;
}

} // namespace vexo
