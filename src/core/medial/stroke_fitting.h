// Centre strokes as the lines and arcs a stroke font stores: each stroke is covered greedily by
// the longest line or arc that stays within the tolerance of its points.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/medial/centre_lines.h"

namespace vexo {

// Elements in stroke order, each stroke continuing from the end of its previous element; a dot
// becomes a line of length zero. Arcs sweep less than a full turn.
GeometryList FitStrokes(const std::vector<CentreStroke>& strokes, double tolerance);

} // namespace vexo
