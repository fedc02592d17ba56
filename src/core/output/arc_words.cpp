#include "core/output/arc_words.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {

// The limits that controller interpreters put on arc words, taken at their strictest over inch and
// millimetre mode (LinuxCNC's defaults), since a program does not know the units of its numbers.
// A radius below this is a zero-radius arc (0.00005 inch, written in millimetres).
constexpr double MinRadius = 0.00127;
// The radii to the start and to the end may differ by this much (2·√2 thousandths of an inch),
// or by this fraction of the larger radius, but never by a hundred times this much.
constexpr double RadiusDifference = 0.002 * 1.4142135623730951;
constexpr double RelativeRadiusDifference = 0.001;
constexpr double MaxRadiusDifference = 100 * RadiusDifference;
// Half the chord may exceed an R word by this much (0.00005 inch).
constexpr double RadiusShortfall = 0.00005;

// A replacement centre may lie this many units of the last decimal from the arc's own centre
// (one diagonal step of the grid), so the cut arc stays within about a unit of the drawn one.
constexpr double MaxCentreShift = 1.5;
// Rounding can carry an end point past the other end of a tiny or nearly full arc, so that the
// controller cuts the rest of the circle instead: replacement words that do so are refused.
constexpr double MaxSweepChange = FullTurn / 4;

bool SweepKept(const GeoElement& arc, const Point3& start, const Point3& end,
               const Point3& centre) {
    const GeoElement written{arc.Kind, start, end, centre};
    return std::fabs(ArcSweep(written) - ArcSweep(arc)) <= MaxSweepChange;
}

// Where the controller puts the centre of I and J words.
Point3 CentreOf(const CentreWords& words, const Point3& start, bool absolute) {
    if (absolute) {
        return {words.I, words.J, 0};
    }
    return {start.X + words.I, start.Y + words.J, 0};
}

bool Holds(const GeoElement& arc, const Point3& start, const Point3& end, const Point3& centre,
           const GrblUnits* grbl) {
    return CentreArcAccepted(start, end, centre) && SweepKept(arc, start, end, centre) &&
           (grbl == nullptr || GrblCentreArcAccepted(start, end, centre, *grbl));
}

} // namespace

double AppendWrittenNumber(std::string& out, double value, const DigitPattern& digits) {
    const std::size_t begin = out.size();
    AppendNumber(out, value, digits);
    // The text is plain decimal, which from_chars reads to the same value as ParseNumber.
    double written = 0;
    std::from_chars(out.data() + begin, out.data() + out.size(), written);
    return written;
}

double WrittenValue(double value, const DigitPattern& digits) {
    std::string text;
    return AppendWrittenNumber(text, value, digits);
}

double LastDecimalUnit(const DigitPattern& digits) {
    return std::pow(10.0, -std::max(digits.MaxDecimals, 0));
}

bool CentreArcAccepted(const Point3& start, const Point3& end, const Point3& centre) {
    const double r1 = std::hypot(centre.X - start.X, centre.Y - start.Y);
    const double r2 = std::hypot(centre.X - end.X, centre.Y - end.Y);
    if (!(r1 >= MinRadius && r2 >= MinRadius)) {
        return false;
    }
    const double difference = std::fabs(r1 - r2);
    const double relative = difference / std::max(r1, r2);
    return difference <= MaxRadiusDifference &&
           (difference <= RadiusDifference || relative <= RelativeRadiusDifference);
}

bool RadiusArcAccepted(const Point3& start, const Point3& end, double radius) {
    const double half = Distance(start, end) / 2;
    // Coinciding ends leave the centre undefined, whatever the radius.
    return half > 0 && radius > 0 && half - radius <= RadiusShortfall;
}

std::optional<CentreWords> ChooseCentreWords(const GeoElement& arc, const Point3& start,
                                             const Point3& end, CentreStyle style,
                                             const DigitPattern& digits, const GrblUnits* grbl) {
    const Point3& c = arc.CenterPt;
    const bool absolute = style == CentreStyle::Absolute;
    CentreWords specified{c.X - arc.StartPt.X, c.Y - arc.StartPt.Y};
    if (absolute) {
        specified = {c.X, c.Y};
    } else if (style == CentreStyle::GridFromStart) {
        // Both terms are on the grid, so the words are exact grid values.
        specified = {WrittenValue(WrittenValue(c.X, digits) - start.X, digits),
                     WrittenValue(WrittenValue(c.Y, digits) - start.Y, digits)};
    }
    const CentreWords written{WrittenValue(specified.I, digits), WrittenValue(specified.J, digits)};
    // Words a controller accepts stay as they are, unless rounding has moved the written ends
    // past each other: the controller would then cut a tiny arc as a full circle (or the rest of
    // a nearly full one), which is wrong however well-formed the words are.
    if (Holds(arc, start, end, CentreOf(written, start, absolute), grbl)) {
        return specified;
    }
    const double unit = LastDecimalUnit(digits);
    if (!(Distance(c, arc.StartPt) >= unit)) {
        return std::nullopt; // a radius below the precision
    }
    // Search the grid around the point of the written chord's perpendicular bisector that is
    // nearest the centre: there the two radii are equal.
    Point3 aim = c;
    const double dx = end.X - start.X;
    const double dy = end.Y - start.Y;
    const double chord2 = dx * dx + dy * dy;
    if (chord2 > 0) {
        const double along =
            ((c.X - (start.X + end.X) / 2) * dx + (c.Y - (start.Y + end.Y) / 2) * dy) / chord2;
        aim = {c.X - along * dx, c.Y - along * dy, 0};
    }
    const double gridX = std::round(aim.X / unit);
    const double gridY = std::round(aim.Y / unit);
    std::optional<CentreWords> best;
    double bestShift = std::numeric_limits<double>::infinity();
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            const Point3 point{WrittenValue((gridX + i) * unit, digits),
                               WrittenValue((gridY + j) * unit, digits), 0};
            const double shift = Distance(point, c);
            if (shift > MaxCentreShift * unit || shift >= bestShift) {
                continue;
            }
            // The start is on the grid too, so relative words are exact grid values.
            const CentreWords words = absolute
                                          ? CentreWords{point.X, point.Y}
                                          : CentreWords{WrittenValue(point.X - start.X, digits),
                                                        WrittenValue(point.Y - start.Y, digits)};
            if (Holds(arc, start, end, CentreOf(words, start, absolute), grbl)) {
                best = words;
                bestShift = shift;
            }
        }
    }
    return best;
}

std::optional<double> ChooseRadiusWord(double radius, const Point3& start, const Point3& end,
                                       const DigitPattern& digits) {
    if (RadiusArcAccepted(start, end, WrittenValue(radius, digits))) {
        return radius;
    }
    const double unit = LastDecimalUnit(digits);
    const double half = Distance(start, end) / 2;
    if (!(half > 0) || !(radius >= unit)) {
        return std::nullopt;
    }
    // Rounded up, so the written radius always reaches; the small allowance keeps a half chord
    // that is a whole number of units (up to binary noise) at that number.
    return WrittenValue(std::ceil(half / unit - 1e-6) * unit, digits);
}

} // namespace vexo
