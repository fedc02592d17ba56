// Spline tessellation with the file's knots and weights, and the fall-backs when they are unusable.
#include <cmath>

#include <gtest/gtest.h>

#include "core/dxfimport/spline_tessellation.h"

namespace vexo {
namespace {

// Single-precision parameters: points are good to about 1e-6 of the drawing's size.
constexpr double FloatTolerance = 1e-5;

// The weight sqrt(0.5) on the corner point is cos 45°, which makes this rational quadratic an
// exact quarter of the unit circle from (1, 0) to (0, 1).
const std::vector<Point3> QuarterCircleControls{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
// Clamped knots: three controls of order 3 need 3 + 3 = 6 knots, with each end repeated three
// times.
const std::vector<double> QuarterCircleKnots{0, 0, 0, 1, 1, 1};
const std::vector<double> QuarterCircleWeights{1, std::sqrt(0.5), 1};

TEST(SplineTessellation, RationalQuadraticWithFileKnotsIsAnExactQuarterCircle) {
    // The second argument is the order, so 3 means quadratic.
    std::vector<Point3> points =
        TessellateSpline(QuarterCircleControls, 3, QuarterCircleKnots, QuarterCircleWeights);
    // This input gives 75 points, and the ends land exactly on the first and last controls.
    ASSERT_EQ(points.size(), 75u);
    EXPECT_EQ(points.front(), (Point3{1, 0, 0}));
    EXPECT_EQ(points.back(), (Point3{0, 1, 0}));
    for (const Point3& p : points) {
        // Every point must lie at radius 1, which holds only when the file's knots and weights are
        // used.
        EXPECT_NEAR(std::hypot(p.X, p.Y), 1, FloatTolerance);
    }
}

TEST(SplineTessellation, UnusableKnotsOrWeightsFallBackToTheOpenUniformCurve) {
    // Empty knots and weights give the open uniform curve, which is the reference every fall-back
    // must reproduce exactly.
    const std::vector<Point3> uniform = TessellateSpline(QuarterCircleControls, 3, {}, {});
    struct Case {
        const char* Name;
        std::vector<double> Knots;
        std::vector<double> Weights;
    } cases[] = {
        {"decreasing knots", {0, 0, 1, 0, 1, 1}, {}},
        {"knot count wrong", {0, 0, 0, 1, 1}, {}},
        {"empty parameter range", {0, 0, 0, 0, 0, 0}, {}},
        {"knot beyond single precision", {0, 0, 0, 1e300, 1e300, 1e300}, {}},
        {"weight count wrong", {}, {1, 2}},
        {"zero weight", {}, {1, 0, 1}},
    };
    // Each case has exactly one fault: knots that go down, five knots where six are needed, no
    // parameter range, a knot that a float cannot hold, two weights for three controls, or a zero
    // weight.
    for (const Case& c : cases) {
        EXPECT_EQ(TessellateSpline(QuarterCircleControls, 3, c.Knots, c.Weights), uniform)
            << c.Name;
    }
    // Equal weights change nothing but single-precision rounding.
    const std::vector<Point3> weighted = TessellateSpline(QuarterCircleControls, 3, {}, {2, 2, 2});
    ASSERT_EQ(weighted.size(), uniform.size());
    for (std::size_t i = 0; i < uniform.size(); ++i) {
        EXPECT_NEAR(weighted[i].X, uniform[i].X, FloatTolerance);
        EXPECT_NEAR(weighted[i].Y, uniform[i].Y, FloatTolerance);
    }
}

TEST(SplineTessellation, OrderFollowsTheDegreeAndThePointCount) {
    struct Case {
        int Degree;
        int Count;
        int Order;
    } cases[] = {{3, 4, 4}, {1, 4, 2},  {5, 9, 6}, {0, 9, 4},
                 {6, 9, 4}, {-1, 9, 4}, {3, 3, 3}, {3, 2, 2}};
    // In this table, degrees 1 to 5 give degree + 1, while 0, 6 and -1 give 4. The result is
    // limited to the point count: degree 3 with 3 points gives 3, and with 2 points gives 2.
    for (const Case& c : cases) {
        EXPECT_EQ(SplineOrder(c.Degree, c.Count), c.Order) << c.Degree << " " << c.Count;
    }
}

TEST(SplineTessellation, OpenUniformKnotsAndBasisSumToOne) {
    // Six controls of order 3 get 6 + 3 = 9 knots. The ends repeat three times, and the inner
    // knots count up to 6 - 3 + 1 = 4.
    EXPECT_EQ(BuildSplineKnots(6, 3), (std::vector<float>{0, 0, 0, 1, 2, 3, 4, 4, 4}));
    const std::vector<float> knots = BuildSplineKnots(6, 3);
    // The samples include both ends of a knot span and 3.999, which stays inside the last span
    // rather than at the end value 4.
    for (float v : {0.0f, 0.5f, 1.0f, 2.25f, 3.999f}) {
        float sum = 0;
        for (int i = 0; i < 6; ++i) {
            sum += SplineBasis(knots, i, 3, v);
        }
        EXPECT_NEAR(sum, 1.0f, 1e-6f) << v;
    }
}

// Order 2 is piecewise linear, so the curve is the control polygon itself.
TEST(SplineTessellation, PolylineOfOrderTwoPassesThroughEveryControlPoint) {
    const std::vector<Point3> controls{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    std::vector<Point3> points = TessellateSpline(controls, 2, {}, {});
    ASSERT_EQ(points.size(), 75u);
    for (const Point3& p : points) {
        // The first leg runs along y = 0 up to x = 2; the second runs along x = 2.
        const bool onFirst = std::fabs(p.Y) < FloatTolerance && p.X <= 2 + FloatTolerance;
        const bool onSecond = std::fabs(p.X - 2) < FloatTolerance;
        EXPECT_TRUE(onFirst || onSecond) << p.X << ", " << p.Y;
    }
}

TEST(FitPointInterpolation, PassesThroughEveryFitPointSmoothly) {
    const std::vector<Point3> fit{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}, {6, 1, 0}};
    const std::vector<Point3> points = InterpolateFitPoints(fit);
    // Five fit points give four spans of 24 steps each, plus the final point: 97 points.
    ASSERT_EQ(points.size(), 4u * 24u + 1u);
    for (std::size_t i = 0; i < fit.size(); ++i) {
        // Span boundaries fall on every 24th point, and there the fit points must come back
        // exactly.
        EXPECT_EQ(points[i * 24], fit[i]) << i;
    }
    // No kink at an inner fit point: the chords on both sides turn by little, where the straight
    // lines through the fit points turn by up to a right angle.
    for (std::size_t i = 1; i + 1 < fit.size(); ++i) {
        const Point3& before = points[i * 24 - 1];
        const Point3& at = points[i * 24];
        const Point3& after = points[i * 24 + 1];
        // std::remainder brings the difference of directions into [-pi, pi]. The 0.25 rad limit is
        // about 14°. At (1, 2), the straight lines turn from direction (1, 2) to (2, 0).
        const double turn = std::atan2(after.Y - at.Y, after.X - at.X) -
                            std::atan2(at.Y - before.Y, at.X - before.X);
        EXPECT_LT(std::fabs(std::remainder(turn, 2 * M_PI)), 0.25) << i;
    }
}

TEST(FitPointInterpolation, DegenerateInputs) {
    EXPECT_TRUE(InterpolateFitPoints({}).empty());
    // Two equal points leave one distinct point, which spans no curve.
    EXPECT_TRUE(InterpolateFitPoints({{1, 1, 0}, {1, 1, 0}}).empty()) << "one distinct point";
    // Two points: a straight line, the repeated middle point counted once.
    const std::vector<Point3> line = InterpolateFitPoints({{0, 0, 0}, {0, 0, 0}, {4, 2, 0}});
    // Once the repeated point is dropped, two points remain: one span of 24 steps plus its end,
    // all on y = x / 2.
    ASSERT_EQ(line.size(), 25u);
    for (const Point3& p : line) {
        EXPECT_NEAR(p.Y, p.X / 2, 1e-12);
    }
    // Points on a line stay on it.
    for (const Point3& p : InterpolateFitPoints({{0, 0, 0}, {1, 1, 0}, {5, 5, 0}})) {
        // Collinear fit points on y = x must not bulge off that line.
        EXPECT_NEAR(p.X, p.Y, 1e-12);
    }
}

} // namespace
} // namespace vexo
