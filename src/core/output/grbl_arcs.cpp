#include "core/output/grbl_arcs.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {

constexpr double MillimetresPerInch = 25.4;
// GRBL's tolerances on the start and end radii of an I/J arc, in millimetres.
constexpr double RadiusDifference = 0.005;
constexpr double MaxRadiusDifference = 0.5;
constexpr double RelativeRadiusDifference = 0.001;
// GRBL turns a computed sweep this close to zero into a full circle.
constexpr double GrblAngularEpsilon = 5e-7;
// The relative error of one operation in a 32-bit float.
constexpr double FloatEpsilon = 1.0 / (1 << 24);

// The spacing of 32-bit floats at the magnitude of x (x > 0).
double FloatStep(double x) {
    int exponent = 0;
    std::frexp(x, &exponent);
    return std::ldexp(1.0, exponent - 24);
}

// How far GRBL's float positions may be from the written ones, in millimetres: every coordinate is
// rounded to a float at machine coordinates, with the work offsets anywhere within the reach.
double PositionNoise(double largestCoordinate) {
    return 2 * FloatStep(GrblMachineReach + largestCoordinate);
}

double Largest(const Point3& a, const Point3& b, const Point3& c) {
    return std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(b.X), std::fabs(b.Y), std::fabs(c.X),
                     std::fabs(c.Y)});
}

Point3 Scaled(const Point3& p, double scale) {
    return {p.X * scale, p.Y * scale, 0};
}

bool CentreAcceptedIn(const Point3& start, const Point3& end, const Point3& centre) {
    const double noise = PositionNoise(Largest(start, end, centre));
    const double r1 = Distance(centre, start);
    const double r2 = Distance(centre, end);
    const double difference = std::fabs(r2 - r1) + noise + 8 * FloatEpsilon * r1;
    const bool radiiAgree =
        difference <= RadiusDifference ||
        (difference <= MaxRadiusDifference && difference <= RelativeRadiusDifference * r1);
    if (!radiiAgree || !(r1 > 0)) {
        return false;
    }
    if (start.X == end.X && start.Y == end.Y) {
        return true; // a full circle: equal words give equal floats
    }
    // GRBL takes the sweep from an atan2 of its float vectors: a sweep within its noise of zero
    // (or of a full turn) can come out on the other side of zero.
    const double sweep = std::fabs(
        std::remainder(AngleToPoint(centre, end) - AngleToPoint(centre, start), FullTurn));
    return sweep >= GrblAngularEpsilon + 4 * noise / r1 + 1e-6;
}

bool RadiusAcceptedIn(const Point3& start, const Point3& end, double radius) {
    const double noise = PositionNoise(Largest(start, end, start));
    const double d = Distance(start, end);
    if (!(d >= 4 * noise) || !(radius > 0)) {
        return false; // GRBL refuses an R arc whose float ends coincide
    }
    const double h2 = 4 * radius * radius - d * d;
    const double h2Noise = 4 * d * noise + 16 * FloatEpsilon * 4 * radius * radius;
    // 4h² >= d²/4: the centre at least a quarter chord from the chord.
    return h2 >= h2Noise && h2 >= d * d / 4;
}

} // namespace

bool GrblCentreArcAccepted(const Point3& start, const Point3& end, const Point3& centre,
                           GrblUnits units) {
    if (units.Millimetres && !CentreAcceptedIn(start, end, centre)) {
        return false;
    }
    return !units.Inches ||
           CentreAcceptedIn(Scaled(start, MillimetresPerInch), Scaled(end, MillimetresPerInch),
                            Scaled(centre, MillimetresPerInch));
}

bool GrblRadiusArcAccepted(const Point3& start, const Point3& end, double radius, GrblUnits units) {
    if (units.Millimetres && !RadiusAcceptedIn(start, end, radius)) {
        return false;
    }
    return !units.Inches ||
           RadiusAcceptedIn(Scaled(start, MillimetresPerInch), Scaled(end, MillimetresPerInch),
                            radius * MillimetresPerInch);
}

} // namespace vexo
