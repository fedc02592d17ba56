// Figures for how well centre lines reproduce strokes: stroke sets as polylines, strokes drawn
// with a round pen as outlines (a Clipper offset), and distances between two stroke sets.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/medial/medial_axis.h"

namespace vexo::test {

using StrokePath = std::vector<ContourPoint>;

// Runs of connected elements as polylines, arcs flattened within arcTolerance. A line of length
// zero gives a path of one point.
std::vector<StrokePath> ElementPaths(const GeometryList& elements, double arcTolerance);

// The region a round pen of the given width covers along the strokes (round caps and joins).
std::vector<Contour> ThickenedStrokes(const std::vector<StrokePath>& strokes, double width);

struct PathDistances {
    // Sums and counts of the distances from points along one set to the nearest path of the
    // other, so that means can be taken over a glyph or a whole face.
    double SumFromReference = 0;
    double SumFromResult = 0;
    std::size_t FromReference = 0;
    std::size_t FromResult = 0;
    // The largest of them; from the reference only over the points that `lone` accepts.
    double MaxFromReference = 0;
    double MaxFromResult = 0;
    std::size_t Lone = 0; // reference points that `lone` accepted

    double MeanFromReference() const { return Mean(SumFromReference, FromReference); }
    double MeanFromResult() const { return Mean(SumFromResult, FromResult); }
    static double Mean(double sum, std::size_t count) {
        return count > 0 ? sum / static_cast<double>(count) : 0;
    }
    void Add(const PathDistances& other);
};

// A point along a path and the unit direction of the path there.
struct PathSample {
    ContourPoint At;
    double Dx = 1;
    double Dy = 0;
};

// Both stroke sets sampled every `step` along their paths (and at every vertex).
PathDistances ComparePaths(const std::vector<StrokePath>& reference,
                           const std::vector<StrokePath>& result, double step,
                           const std::function<bool(const PathSample&)>& lone);

// The distance from p along the unit direction (dx, dy) to the first edge of the contours.
double RayToContours(const ContourPoint& p, double dx, double dy,
                     const std::vector<Contour>& contours);

struct RoundTripGlyph {
    int Code = 0;
    PathDistances Distances;
};

// A single-stroke font's glyphs (codes 33-126) thickened to 8% of the capital height with a
// round pen, converted back to centre lines as TrueType glyphs are, and compared with their own
// strokes. The largest distance from the strokes is taken over the points where the thickened
// outline shows their stroke alone, one pen radius away on both sides: where strokes lie closer
// together than the pen, the pen merges them and no conversion can tell them apart again.
struct RoundTrip {
    double Width = 0; // of the pen
    std::vector<RoundTripGlyph> Glyphs;
    std::vector<std::string> Failures; // glyphs that did not convert, with the reason
    PathDistances Face;                // all glyphs together
};
RoundTrip HersheyRoundTrip(const std::string& chrFile);

} // namespace vexo::test
