// The medial axis from contours: normalise on the grid, build the diagram's inside, check that
// every node's disc is empty, and map the result back to the plane.
#include "core/medial/medial_axis.h"

#include <cmath>

#include "core/medial/grid_region.h"
#include "core/medial/segment_index.h"
#include "core/medial/voronoi_axis.h"

namespace vexo {

namespace {

// A node's disc may reach this far (grid units, plus a share of its radius) over the outline
// before the diagram counts as wrong: far above rounding, far below any missing feature.
constexpr double DiscSlack = 1e-3;

std::vector<Contour> GridContours(const std::vector<GridPolygon>& polygons) {
    std::vector<Contour> contours;
    for (const GridPolygon& polygon : polygons) {
        Contour& contour = contours.emplace_back();
        for (const GridPoint& p : polygon) {
            contour.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
        }
    }
    return contours;
}

// Every node's disc must be empty of outline: a diagram with a missing or misplaced edge has a
// node that some outline segment comes nearer to than the sites it was built from.
bool DiscsAreEmpty(const MedialAxis& axis, const std::vector<Contour>& boundary) {
    const SegmentIndex index(boundary);
    for (const MedialPoint& node : axis.Nodes) {
        if (index.NearestDistance({node.X, node.Y}) <
            node.Radius - DiscSlack - 1e-9 * node.Radius) {
            return false;
        }
    }
    return true;
}

void ToPlane(const GridFrame& frame, MedialPoint& p) {
    const ContourPoint q = frame.ToPlane(p.X, p.Y);
    p = {q.X, q.Y, frame.ToPlane(p.Radius)};
}

} // namespace

Result<MedialAxis> BuildMedialAxis(std::span<const Contour> contours,
                                   const MedialOptions& options) {
    if (!(options.GridStep > 0 && std::isfinite(options.GridStep) && options.CurveTolerance > 0 &&
          std::isfinite(options.CurveTolerance))) {
        return Status::Fail(StatusKind::Input,
                            "The grid step and the curve tolerance must be positive numbers");
    }
    Result<GridRegion> region = NormaliseRegion(contours, options.GridStep, options.Fill);
    if (!region) {
        return region.Error();
    }
    const GridRegion& grid = region.Value();
    if (grid.Polygons.empty()) {
        return MedialAxis{};
    }
    Result<MedialAxis> axis =
        InsideVoronoiAxis(grid, options.CurveTolerance / options.GridStep, options.KeepSecondary);
    if (!axis) {
        return axis.Error();
    }
    MedialAxis& result = axis.Value();
    std::vector<Contour> boundary = GridContours(grid.Polygons);
    if (result.Edges.empty() || !DiscsAreEmpty(result, boundary)) {
        return Status::Fail(StatusKind::Generator,
                            "The medial axis of the outline failed its check");
    }
    for (MedialPoint& node : result.Nodes) {
        ToPlane(grid.Frame, node);
    }
    for (MedialEdge& edge : result.Edges) {
        for (MedialPoint& p : edge.Points) {
            ToPlane(grid.Frame, p);
        }
    }
    for (Contour& contour : boundary) {
        for (ContourPoint& p : contour) {
            p = grid.Frame.ToPlane(p.X, p.Y);
        }
    }
    result.Boundary = std::move(boundary);
    return axis;
}

} // namespace vexo
