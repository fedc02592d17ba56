// The medial axis of a filled region given by closed outlines: the centres of the largest discs
// that fit inside, as a graph of polylines with the disc radius at every point. Built on the
// Voronoi diagram of the outline segments (Boost.Polygon) after the outlines were united into
// simple polygons (Clipper). Centre-line fonts and V-carving both start from it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/common/result.h"

namespace vexo {

struct ContourPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const ContourPoint&, const ContourPoint&) = default;
};

// A closed outline: the last point joins the first. Y up.
using Contour = std::vector<ContourPoint>;

// Which points the outlines fill: an odd number of crossings, or a winding number other than 0
// (TrueType glyphs fill by the non-zero rule).
enum class FillRule : std::uint8_t { EvenOdd, NonZero };

struct MedialPoint {
    double X = 0;
    double Y = 0;
    double Radius = 0; // distance to the nearest outline point
    friend bool operator==(const MedialPoint&, const MedialPoint&) = default;
};

// One Voronoi edge inside the region, as a polyline from node From to node To: its first point is
// From's, its last To's. Curved edges are sampled within MedialOptions::CurveTolerance, and so is
// the radius between two samples where it does not change linearly.
struct MedialEdge {
    std::uint32_t From = 0;
    std::uint32_t To = 0;
    std::vector<MedialPoint> Points;
    // Between a segment and one of its own end points: it runs from an outline vertex (radius 0)
    // along the outline's normal. Only kept on request (V-carved corners need them).
    bool Secondary = false;
};

struct MedialAxis {
    // The region as the axis saw it: united, snapped to the grid, outer outlines counter-clockwise
    // and holes clockwise (the region lies on the left of every edge).
    std::vector<Contour> Boundary;
    std::vector<MedialPoint> Nodes;
    std::vector<MedialEdge> Edges;
};

struct MedialOptions {
    // Outline points are snapped to a square grid of this step (input units) before the diagram
    // is built, which moves a point by at most GridStep / sqrt(2). Coordinates far from the
    // outlines' own box do not matter: the grid is laid from the box's corner.
    double GridStep = 1e-3;
    // Sampled curves stray from the true edge, and sampled radii from the true radius, by at most
    // this (input units).
    double CurveTolerance = 1e-3;
    FillRule Fill = FillRule::NonZero;
    bool KeepSecondary = false;
};

// The outlines' box may span at most this many grid steps, so that exact integer predicates on
// the grid cannot overflow.
inline constexpr double MaxGridSpan = 1 << 28;

// The medial axis of the region the contours fill. Contours may overlap, touch, wind either way
// or be degenerate (repeated points, no area, features below the grid): the union is taken first.
// An empty region gives an empty axis. A failure says why: invalid options, a coordinate that is
// not finite, outlines too large for the grid, or a diagram that failed its check.
[[nodiscard]] Result<MedialAxis> BuildMedialAxis(std::span<const Contour> contours,
                                                 const MedialOptions& options);

} // namespace vexo
