// The whole centre-line conversion of a filled region: medial axis, strokes, lines and arcs, in
// an order that keeps the moves between strokes short.
#pragma once

#include <span>

#include "core/common/result.h"
#include "core/geometry/geometry_types.h"
#include "core/medial/centre_lines.h"
#include "core/medial/medial_axis.h"

namespace vexo {

struct CentreLineSettings {
    MedialOptions Axis;
    CentreLineOptions Lines;
    // Lines and arcs stay this close to the strokes' points (input units).
    double FitTolerance = 1e-2;
};

// Strokes start from the origin and each next one is the one with an end nearest to where the
// previous finished, drawn from that end. Fails as BuildMedialAxis does.
[[nodiscard]] Result<GeometryList> CentreLineGeometry(std::span<const Contour> contours,
                                                      const CentreLineSettings& settings);

} // namespace vexo
