// The centre or radius words of an arc line, chosen so that a controller accepts them at the
// written precision. A controller checks an arc against the positions as written (rounded), not
// against the drawing, so words rounded one by one can describe an arc that does not reach its end
// point. Words that already hold are kept unchanged; others are recomputed from the written
// positions; an arc with no valid words at that precision is cut along its chords instead.
#pragma once

#include <optional>
#include <string>

#include "core/common/number_format.h"
#include "core/geometry/geometry_types.h"
#include "core/output/grbl_arcs.h"

namespace vexo {

// Appends value as the program writes it and returns the value the controller reads back.
double AppendWrittenNumber(std::string& out, double value, const DigitPattern& digits);

// The value a number has once written with the pattern (what a controller reads back).
double WrittenValue(double value, const DigitPattern& digits);

// One unit of the last written decimal.
double LastDecimalUnit(const DigitPattern& digits);

// True when a controller accepts an arc from `start` to `end` (as written) around `centre` (as the
// controller computes it from the words): both radii clear of zero and equal within tolerance.
bool CentreArcAccepted(const Point3& start, const Point3& end, const Point3& centre);

// True when an R word of magnitude `radius` (as written) reaches from `start` to `end`.
bool RadiusArcAccepted(const Point3& start, const Point3& end, double radius);

struct CentreWords {
    double I = 0;
    double J = 0;
};

// What I and J hold.
enum class CentreStyle {
    FromStart,     // the centre minus the element's own start point
    Absolute,      // the centre itself (G90.1)
    GridFromStart, // the centre rounded on its own (where absolute words put it) minus the start
                   // as written: absolute centres for a controller without G90.1
};

// The I and J values to write for `arc` (clockwise or counter-clockwise) when the controller
// starts it at `start` and ends it at `end` (positions as written). The values are exactly the
// specified ones of the style whenever those are accepted and keep the sweep;
// otherwise the grid point nearest the arc's centre that is accepted and keeps the arc's sweep
// within a quarter turn. No value: no such point within 1.5 units of the centre, or a radius
// below the precision; cut the chords. With `grbl`, accepted means by GRBL's checks in those
// units as well.
std::optional<CentreWords> ChooseCentreWords(const GeoElement& arc, const Point3& start,
                                             const Point3& end, CentreStyle style,
                                             const DigitPattern& digits,
                                             const GrblUnits* grbl = nullptr);

// The magnitude of the R word for an arc of `radius` from `start` to `end` (as written): `radius`
// itself when its written value reaches the end point, else half the written chord rounded up at
// the last decimal. No value: the written ends coincide, or the radius is below the precision.
std::optional<double> ChooseRadiusWord(double radius, const Point3& start, const Point3& end,
                                       const DigitPattern& digits);

} // namespace vexo
