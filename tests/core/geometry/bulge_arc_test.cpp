// Arcs from a bulge, as stroke fonts store them: the centre straight from the bulge, finite for
// bulges a radius cannot hold.
#include <cmath>

#include <gtest/gtest.h>

#include "core/geometry/bulge_arc.h"

namespace vexo {
namespace {

struct BulgeCase {
    const char* name;
    double bulge;
    ElementKind kind;
    double centreX, centreY; // for the chord (0, 0) -> (2, 0)
};

TEST(BulgeArc, CentreAndDirectionFromTheBulge) {
    const BulgeCase cases[] = {
        {"half circle, counter-clockwise", 1, ElementKind::ArcCCW, 1, 0},
        {"half circle, clockwise", -1, ElementKind::ArcCW, 1, 0},
        {"quarter circle: tan(pi/8)", std::tan(M_PI / 8), ElementKind::ArcCCW, 1, 1},
        {"three quarters: tan(3pi/8)", std::tan(3 * M_PI / 8), ElementKind::ArcCCW, 1, -1},
        {"just under a half circle keeps its offset", 0.99999999, ElementKind::ArcCCW, 1, 1e-8},
    };
    for (const BulgeCase& c : cases) {
        const GeoElement arc = BulgeArc({0, 0, 0}, {2, 0, 0}, c.bulge);
        EXPECT_EQ(arc.Kind, c.kind) << c.name;
        EXPECT_NEAR(arc.CenterPt.X, c.centreX, 1e-12) << c.name;
        EXPECT_NEAR(arc.CenterPt.Y, c.centreY, 1e-12) << c.name;
        EXPECT_EQ(arc.CenterPt.Y == 0, std::fabs(c.bulge) == 1) << c.name; // only a half circle
    }
}

TEST(BulgeArc, ATinyBulgeOrCoincidentEndsGiveAFiniteCentre) {
    const GeoElement flat = BulgeArc({0, 0, 0}, {2, 0, 0}, 1e-200);
    EXPECT_TRUE(std::isfinite(flat.CenterPt.X));
    EXPECT_TRUE(std::isfinite(flat.CenterPt.Y));
    EXPECT_GT(flat.CenterPt.Y, 1e150); // far away on the left of the chord
    const GeoElement point = BulgeArc({3, 4, 0}, {3, 4, 0}, 0.5);
    EXPECT_EQ(point.CenterPt, (Point3{3, 4, 0}));
}

} // namespace
} // namespace vexo
