// Small measurements and transforms on the straight strokes of one stroke-font glyph, in font
// units with Y up: what composing a letter from other letters and marks needs.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "core/geometry/geometry_types.h"

namespace vexo {

// One drawn character: its advance and its strokes (straight lines, origin at the left on the
// baseline).
struct StrokeGlyph {
    double Advance = 0;
    GeometryList Strokes;
};

// Indexed by character code; nothing where the font draws no glyph.
using StrokeGlyphs = std::array<std::optional<StrokeGlyph>, 256>;

struct StrokeBounds {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

// The box around every end point; nothing for no strokes.
std::optional<StrokeBounds> BoundsOf(const GeometryList& strokes);

// Where the strokes cross the horizontal line at y, left to right.
std::vector<double> CrossingsAt(const GeometryList& strokes, double y);

// Joined lines through the points, in order.
GeometryList Polyline(std::initializer_list<Point3> points);

// Each point (x, y) becomes (x * scaleX + y * shear + dx, y * scaleY + dy): translation, scaling
// about the origin and slanting (shear = the slant's dx per unit of height).
struct StrokeTransform {
    double ScaleX = 1;
    double ScaleY = 1;
    double Shear = 0;
    double Dx = 0;
    double Dy = 0;
};
GeometryList Transformed(const GeometryList& strokes, const StrokeTransform& transform);

// Appends more to strokes.
void AppendStrokes(GeometryList& strokes, const GeometryList& more);

// How many runs of joined lines the strokes make (a run goes on while each line starts where the
// one before it ended).
std::size_t CountRuns(const GeometryList& strokes);

// The strokes without the connected runs that lie wholly above y (the dot of an "i").
GeometryList WithoutRunsAbove(const GeometryList& strokes, double y);

} // namespace vexo
