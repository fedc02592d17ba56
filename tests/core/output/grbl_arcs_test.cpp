// GRBL's arc rules at their edges. Every arc the rules accept must pass GRBL's own checks as its
// single-precision arithmetic makes them (re-computed here the way its parser does), also with
// the job placed elsewhere in the machine by a work offset.
#include "core/output/grbl_arcs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

constexpr float MillimetresPerInch = 25.4F;
// Work offsets that put the job at other machine coordinates, within GRBL's reach.
constexpr float Offsets[] = {0.0F, 123.4567F, -731.25F, 1999.875F};

struct GrblPoint {
    float X;
    float Y;
};

// A written position as GRBL holds it: read as a float, in millimetres, plus the work offset.
GrblPoint Machine(const Point3& p, float offset, bool inches) {
    const float scale = inches ? MillimetresPerInch : 1.0F;
    return {static_cast<float>(p.X) * scale + offset, static_cast<float>(p.Y) * scale + offset};
}

// GRBL's I/J check (gcode.c): the radii to the start and the target must agree within 0.005 mm
// or 0.1 % of the radius (never 0.5 mm); and the sweep its arc routine computes.
bool GrblTakesCentre(const Point3& s, const Point3& e, const Point3& c, float offset, bool inches,
                     bool clockwise, double expectedSweep) {
    const GrblPoint start = Machine(s, offset, inches);
    const GrblPoint target = Machine(e, offset, inches);
    const float scale = inches ? MillimetresPerInch : 1.0F;
    const float i = static_cast<float>(c.X - s.X) * scale;
    const float j = static_cast<float>(c.Y - s.Y) * scale;
    const float x = target.X - start.X - i;
    const float y = target.Y - start.Y - j;
    const float targetRadius = std::sqrt(x * x + y * y);
    const float radius = std::sqrt(i * i + j * j);
    const float delta = std::fabs(targetRadius - radius);
    if (delta > 0.005F && (delta > 0.5F || delta > 0.001F * radius)) {
        return false;
    }
    // mc_arc: the angle from the centre, a full turn added where it comes out near zero.
    const float rx = -i;
    const float ry = -j;
    const float tx = target.X - (start.X + i);
    const float ty = target.Y - (start.Y + j);
    float travel = std::atan2(rx * ty - ry * tx, rx * tx + ry * ty);
    if (clockwise && travel >= -5e-7F) {
        travel -= 2 * static_cast<float>(M_PI);
    } else if (!clockwise && travel <= 5e-7F) {
        travel += 2 * static_cast<float>(M_PI);
    }
    return std::fabs(std::fabs(travel) - expectedSweep) < 0.01;
}

// GRBL's R check: 4r² − x² − y² may not be negative.
bool GrblTakesRadius(const Point3& s, const Point3& e, double r, float offset, bool inches) {
    const GrblPoint start = Machine(s, offset, inches);
    const GrblPoint target = Machine(e, offset, inches);
    const float radius = static_cast<float>(r) * (inches ? MillimetresPerInch : 1.0F);
    const float x = target.X - start.X;
    const float y = target.Y - start.Y;
    if (x == 0 && y == 0) {
        return false;
    }
    return 4 * radius * radius - x * x - y * y >= 0;
}

constexpr GrblUnits Millimetres{true, false};

struct CentreCase {
    const char* Name;
    Point3 Start;
    Point3 End;
    Point3 Centre;
    bool Accepted;
};

void PrintTo(const CentreCase& c, std::ostream* os) {
    *os << c.Name;
}

class CentreRule : public testing::TestWithParam<CentreCase> {};

TEST_P(CentreRule, AcceptsOnlyWhatGrblTakesAtEveryOffset) {
    const CentreCase& c = GetParam();
    EXPECT_EQ(GrblCentreArcAccepted(c.Start, c.End, c.Centre, Millimetres), c.Accepted);
    if (c.Accepted) {
        const GeoElement arc{ElementKind::ArcCCW, c.Start, c.End, c.Centre};
        for (const float offset : Offsets) {
            EXPECT_TRUE(
                GrblTakesCentre(c.Start, c.End, c.Centre, offset, false, false, ArcSweep(arc)))
                << offset;
        }
    }
}

// The radii of these arcs around (0, 0) differ by the given amount: radius 1 at the start.
Point3 EndAt(double radius, double degrees) {
    return {radius * std::cos(degrees * M_PI / 180), radius * std::sin(degrees * M_PI / 180), 0};
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CentreRule,
    testing::Values(
        // 0.005 mm: below it with room for the float noise of machine coordinates, at it, above.
        CentreCase{"RadiiDiffer0045", {1, 0, 0}, EndAt(1.0045, 90), {0, 0, 0}, true},
        CentreCase{"RadiiDifferAtTheBorder", {1, 0, 0}, EndAt(1.00499, 90), {0, 0, 0}, false},
        CentreCase{"RadiiDiffer0051", {1, 0, 0}, EndAt(1.0051, 90), {0, 0, 0}, false},
        // 0.1 % of a radius of 20: 0.02 mm.
        CentreCase{"RelativeBelow", {20, 0, 0}, EndAt(20.019, 120), {0, 0, 0}, true},
        CentreCase{"RelativeAbove", {20, 0, 0}, EndAt(20.021, 120), {0, 0, 0}, false},
        // Never more than 0.5 mm, whatever the radius.
        CentreCase{"HalfMillimetreCap", {1000, 0, 0}, EndAt(1000.6, 120), {0, 0, 0}, false},
        // A full circle: equal words give equal floats.
        CentreCase{"FullCircle", {3.25, 1.5, 0}, {3.25, 1.5, 0}, {1.75, 1.5, 0}, true},
        // A tiny sweep that GRBL's atan2 could take for a full circle, and one just clear of it.
        CentreCase{"TinySweep", {5, 0, 0}, EndAt(5, 0.005), {0, 0, 0}, false},
        CentreCase{"SmallSweep", {5, 0, 0}, EndAt(5, 0.5), {0, 0, 0}, true},
        // The rest of a circle: the gap as small as the sweep above.
        CentreCase{"NearlyFull", {5, 0, 0}, EndAt(5, -0.005), {0, 0, 0}, false}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(CentreRule, InchesAreCheckedInMillimetresAsGrblConvertsThem) {
    // Radii of 1 and 1.0012: 0.0012 mm is within 0.005 mm, while 0.0012 inch (0.030 mm) is
    // beyond both 0.005 mm and 0.1 % of a radius of 25.4 mm.
    const Point3 start{1, 0, 0};
    const Point3 end = EndAt(1.0012, 90);
    EXPECT_TRUE(GrblCentreArcAccepted(start, end, {}, {true, false}));
    EXPECT_FALSE(GrblCentreArcAccepted(start, end, {}, {false, true}));
    EXPECT_FALSE(GrblCentreArcAccepted(start, end, {}, {}));
    EXPECT_FALSE(GrblTakesCentre(start, end, {}, 0, true, false, M_PI / 2));
}

// A radius of exactly half the chord (a half circle) at each number of decimals: GRBL's float
// check can go either way, and the centre it computes is far off: refused. Arcs of a quarter and
// three quarters of a turn with the same radius are accepted and pass GRBL's check.
TEST(RadiusRule, HalfCirclesAreRefusedAndQuarterTurnsAccepted) {
    for (int places = 1; places <= 6; ++places) {
        const double unit = std::pow(10.0, -places);
        const double r = 1234 * unit + 1; // a radius written exactly at this precision
        const Point3 start{-r, 0.5, 0};
        const Point3 opposite{r, 0.5, 0};
        EXPECT_FALSE(GrblRadiusArcAccepted(start, opposite, r, Millimetres)) << places;
        const Point3 quarter{0, 0.5 + r, 0};
        EXPECT_TRUE(GrblRadiusArcAccepted(start, quarter, r, Millimetres)) << places;
        for (const float offset : Offsets) {
            EXPECT_TRUE(GrblTakesRadius(start, quarter, r, offset, false)) << places;
        }
    }
}

TEST(RadiusRule, ShortfallAndCoincidingEndsAreRefused) {
    // A radius a hair shorter than half the chord: LinuxCNC takes it, GRBL never does.
    EXPECT_FALSE(GrblRadiusArcAccepted({0, 0, 0}, {2, 0, 0}, 0.99999, Millimetres));
    EXPECT_FALSE(GrblTakesRadius({0, 0, 0}, {2, 0, 0}, 0.99999, 0, false));
    EXPECT_FALSE(GrblRadiusArcAccepted({1, 1, 0}, {1, 1, 0}, 1, Millimetres));
    // Ends a float step apart at machine coordinates coincide for GRBL.
    EXPECT_FALSE(GrblRadiusArcAccepted({1999, 0, 0}, {1999.00001, 0, 0}, 1, Millimetres));
    // Sweeps of about 127° and 233° bound the accepted ones.
    EXPECT_TRUE(GrblRadiusArcAccepted({1, 0, 0}, EndAt(1, 125), 1, Millimetres));
    EXPECT_FALSE(GrblRadiusArcAccepted({1, 0, 0}, EndAt(1, 129), 1, Millimetres));
}

} // namespace
} // namespace vexo
