// Centre lines from a medial axis: the strokes a single pen would draw to fill the region. The
// spurs that corners and serifs sprout are pruned relative to the local radius, crossings that
// the axis splits into two junctions are merged, branches are joined into maximal strokes
// (through every junction where two of them run on nearly straight), and open ends are extended
// along their direction to the outline.
#pragma once

#include <vector>

#include "core/medial/medial_axis.h"

namespace vexo {

struct CentreLineOptions {
    // A branch that ends at the outline is a spur when it reaches less than this many radii of
    // its junction's disc beyond that disc. A 90-degree corner's spur reaches 0.41 radii beyond,
    // a 60-degree one 1, a flattened curve's almost 0; a real stroke end reaches its length.
    double PruneRatio = 1.0;
    // Two branches at a junction are one stroke when their directions are at most this far
    // (radians) from running straight on.
    double JoinTurn = 0.7;
};

struct CentreStroke {
    // The radius is the region's half width at each point; points added by extending an end to
    // the outline have radius 0. A closed stroke ends on its first point; a round blob becomes a
    // closed ring about its centre, half the blob's radius across.
    std::vector<MedialPoint> Points;
};

std::vector<CentreStroke> CentreLines(const MedialAxis& axis, const CentreLineOptions& options);

} // namespace vexo
