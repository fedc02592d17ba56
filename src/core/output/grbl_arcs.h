// GRBL's checks of arc words, with the margins its single-precision arithmetic needs. GRBL works in
// 32-bit floats at machine coordinates (the work offsets added to the program's numbers), so a word
// that holds exactly on paper can fail at the machine's position, and the centre it computes from
// an R word can be far off when the arc is close to a half circle. An arc accepted here passes
// GRBL's tests and is cut where its words put it, wherever the work offsets put the job within
// the machine's reach.
#pragma once

#include <string_view>

#include "core/geometry/geometry_types.h"

namespace vexo {

// The unit modes GRBL may read a program's numbers in: the header's G20 or G21 decides, and
// without either both are checked, since GRBL keeps the units of the job before.
struct GrblUnits {
    bool Millimetres = true;
    bool Inches = true;
};

// The machine coordinates GRBL's positions may reach, in millimetres.
inline constexpr double GrblMachineReach = 2000;

// True when GRBL accepts I/J words that put the centre at `centre`, for an arc from `start` to
// `end` (positions as written, in program units): the radii to both ends differ by at most
// 0.005 mm or 0.1 % of the radius (never 0.5 mm), and the arc's sweep as GRBL computes it is the
// written one (a tiny arc is never taken for a full circle, nor a nearly full one for a tiny arc).
bool GrblCentreArcAccepted(const Point3& start, const Point3& end, const Point3& centre,
                           GrblUnits units);

// True when GRBL accepts an R word of `radius` (its magnitude, as written) for an arc from `start`
// to `end`: 4r² − d² stays at or above zero in its arithmetic, and the centre it computes from
// them stays within a few of its own float steps, which holds while the centre lies at least a
// quarter chord from the chord (sweeps below about 127° or above 233°).
bool GrblRadiusArcAccepted(const Point3& start, const Point3& end, double radius, GrblUnits units);

} // namespace vexo
