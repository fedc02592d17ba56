// One move of a G-code program as the machine makes it: a rapid traverse or a move at the feed
// rate, straight or along an arc in the XY plane. The G-code reader produces them; the statistics
// measure them and the canvas draws them.
#pragma once

#include <cstdint>

#include "core/geometry/geometry_types.h"

namespace vexo {

enum class MoveKind : std::uint8_t {
    Rapid, // G00: at the machine's own speed
    Feed,  // G01, G02, G03: at the feed rate in force
};

struct ToolpathMove {
    MoveKind Kind = MoveKind::Rapid;
    // A Line, or an arc around CenterPt in the XY plane (ArcCW is G02). StartPt and EndPt carry the
    // tool's Z; an arc whose Z changes is a helix. An arc whose ends coincide is a full circle.
    GeoElement Path;
    double Feed = 0; // the feed rate in force for a feed move; 0 when none has been set
    friend bool operator==(const ToolpathMove&, const ToolpathMove&) = default;
};

} // namespace vexo
