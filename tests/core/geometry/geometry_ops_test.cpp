// Angles, distances, arc construction, extents and arc flattening, with their degenerate answers.
#include "core/geometry/geometry_ops.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace vexo {
namespace {

// The exact values VectorAngle returns for +Y, -X and -Y. They are not the M_PI multiples, so the
// EXPECT_EQ checks below compare against these literals.
constexpr double Up = 1.5707963267948974; // VectorAngle's quarter turns
constexpr double Left = 3.141592653589795;
constexpr double Down = 4.712388980384692;

// The centre defaults to the origin, so arcs built without one turn about (0, 0, 0).
GeoElement Arc(ElementKind kind, Point3 start, Point3 end, Point3 center = {}) {
    return {kind, start, end, center};
}

// Compares each coordinate separately, with an absolute tolerance of 1e-9 unless a caller passes
// another.
void ExpectNear(const Point3& actual, const Point3& expected, double tol = 1e-9) {
    EXPECT_NEAR(actual.X, expected.X, tol);
    EXPECT_NEAR(actual.Y, expected.Y, tol);
    EXPECT_NEAR(actual.Z, expected.Z, tol);
}

// ArcCos answers 0 at ±1 and beyond, and -1 gives 0 where std::acos gives pi. At 0 it returns
// exactly the rounded literal 1.5707963267949, not M_PI / 2.
TEST(ArcCosTest, OutsideOpenIntervalIsZeroInsideIsArcCosine) {
    EXPECT_EQ(ArcCos(1), 0);
    EXPECT_EQ(ArcCos(-1), 0); // not pi: the degenerate answer
    EXPECT_EQ(ArcCos(3), 0);
    EXPECT_EQ(ArcCos(0), 1.5707963267949);
    EXPECT_NEAR(ArcCos(0.5), std::acos(0.5), 1e-13);
    EXPECT_NEAR(ArcCos(-0.5), std::acos(-0.5), 1e-13);
}

struct AngleCase {
    double Dx, Dy, Expected;
};
class VectorAngleTest : public testing::TestWithParam<AngleCase> {};

// Exact equality is checked. The cases show angles measured counter-clockwise from +X in the range
// [0, FullTurn), with the zero vector giving 0.
TEST_P(VectorAngleTest, ExactValue) {
    EXPECT_EQ(VectorAngle(GetParam().Dx, GetParam().Dy), GetParam().Expected);
}

// Each diagonal is expected as an axis constant plus or minus atan(1). For example, (-1, -1) must
// come out as exactly Left + atan(1).
INSTANTIATE_TEST_SUITE_P(Quadrants, VectorAngleTest,
                         testing::Values(AngleCase{0, 0, 0},                       // no direction
                                         AngleCase{5, 0, 0},                       // +X
                                         AngleCase{0, 2, Up},                      // +Y
                                         AngleCase{-1, 0, Left},                   // -X
                                         AngleCase{0, -2, Down},                   // -Y
                                         AngleCase{1, 1, std::atan(1.0)},          // first quadrant
                                         AngleCase{-1, 1, Left - std::atan(1.0)},  // second
                                         AngleCase{-1, -1, std::atan(1.0) + Left}, // third
                                         AngleCase{1, -1, FullTurn - std::atan(1.0)} // fourth
                                         ));

// The angle is in degrees. Turning (3, 1) about (1, 1) by 90 gives (1, 3), and the input Z of 7 is
// not kept.
TEST(RotatePointTest, TurnsCounterClockwiseAndDropsZ) {
    ExpectNear(RotatePoint({1, 1, 7}, {3, 1, 7}, 90), {1, 3, 0});
    // A negative result angle gets one full turn added.
    ExpectNear(RotatePoint({0, 0, 0}, {1, 0, 0}, -90), {0, -1, 0});
    // Turning by 0 still recomputes the point and sets Z to 0.
    const Point3 p = RotatePoint({0, 0, 0}, {2, 0, 5}, 0);
    // Only X is checked with a tolerance (1e-15), because the point is recomputed through
    // trigonometry even for a zero angle.
    EXPECT_EQ(p.Z, 0);
    EXPECT_NEAR(p.X, 2, 1e-15);
}

TEST(LineIntersectionTest, CrossingParallelAndZ) {
    // The two diagonals of the square (0,0)-(2,2) cross at (1, 1). The out parameter's Z of 4 is
    // expected to survive.
    Point3 out{9, 9, 4};
    ASSERT_TRUE(LineIntersection({{0, 0, 0}, {2, 2, 0}}, {{0, 2, 0}, {2, 0, 0}}, out));
    ExpectNear(out, {1, 1, 4}); // Z left as it was

    Point3 untouched{9, 9, 4};
    // Parallel lines give false, and the out point keeps its previous value.
    EXPECT_FALSE(LineIntersection({{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {5, 1, 0}}, untouched));
    EXPECT_EQ(untouched, (Point3{9, 9, 4}));
}

TEST(PerpendicularFootTest, FootOnLineAndZeroLengthSegment) {
    // The line is treated as unbounded: (-5, 4) lies before the start, yet its foot (-5, 0) is
    // still returned.
    ExpectNear(PerpendicularFoot({{0, 0, 0}, {10, 0, 0}}, {3, 4, 0}), {3, 0, 0});
    ExpectNear(PerpendicularFoot({{0, 0, 0}, {10, 0, 0}}, {-5, 4, 0}), {-5, 0, 0});
    // A zero-length segment gives the origin, not the segment's point or the query point.
    EXPECT_EQ(PerpendicularFoot({{2, 2, 0}, {2, 2, 0}}, {3, 4, 0}), (Point3{}));
}

struct SegmentDistanceCase {
    Point3 P;
    double Expected;
};
class DistanceToSegmentTest : public testing::TestWithParam<SegmentDistanceCase> {};

TEST_P(DistanceToSegmentTest, PerpendicularWithinToleranceElseNearerEnd) {
    const Segment seg{{0, 0, 0}, {10, 0, 0}};
    EXPECT_NEAR(DistanceToSegment(seg, GetParam().P), GetParam().Expected, 1e-12);
}

// At 0.003 beyond, the end distance hypot(0.003, 4) ≈ 4.0000011 differs from the perpendicular 4
// by more than the 1e-12 tolerance, so the case tells the two branches apart.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheEnds, DistanceToSegmentTest,
    testing::Values(SegmentDistanceCase{{5, 3, 0}, 3}, // foot inside
                    SegmentDistanceCase{{10.002, 3, 0},
                                        3}, // foot 0.002 beyond: still perpendicular
                    SegmentDistanceCase{{-0.002, 1, 0}, 1},                    // same at the start
                    SegmentDistanceCase{{10.003, 4, 0}, std::hypot(0.003, 4)}, // nearer end
                    SegmentDistanceCase{{-3, 4, 0}, 5}));                      // start

// The tolerance is absolute and lies between 0.0024 and 0.0026 past the end.
TEST(PointOnSegmentTest, AbsoluteTolerance) {
    const Segment seg{{0, 0, 0}, {10, 0, 0}};
    EXPECT_TRUE(PointOnSegment(seg, {5, 0, 0}));
    EXPECT_TRUE(PointOnSegment(seg, {10.0024, 0, 0}));
    EXPECT_FALSE(PointOnSegment(seg, {10.0026, 0, 0}));
}

// The quarter circle from (1, 0) to (0, 1) about the origin, in both directions.
const GeoElement QuarterCCW = Arc(ElementKind::ArcCCW, {1, 0, 0}, {0, 1, 0});
// The same end points turned clockwise take the long way, through (0, -1) and (-1, 0): three
// quarters of a turn.
const GeoElement QuarterCW = Arc(ElementKind::ArcCW, {1, 0, 0}, {0, 1, 0});

// Start and end in the same direction from the centre count as a full turn. (2, 0) and (5, 0) both
// lie at angle 0 about the origin. A Line answers 0.
TEST(ArcSweepTest, DirectionsFullCircleAndLines) {
    EXPECT_EQ(ArcSweep(QuarterCCW), Up);
    EXPECT_EQ(ArcSweep(QuarterCW), FullTurn - Up);
    EXPECT_EQ(ArcSweep(Arc(ElementKind::ArcCW, {2, 0, 0}, {5, 0, 0})), FullTurn); // same direction
    EXPECT_EQ(ArcSweep(Arc(ElementKind::ArcCCW, {0, 1, 0}, {1, 0, 0})), FullTurn - Up);
    EXPECT_EQ(ArcSweep(Arc(ElementKind::Line, {1, 0, 0}, {0, 1, 0})), 0);
}

struct ExtentsCase {
    GeoElement E;
    Point3 Min, Max;
};
class ArcExtentsTest : public testing::TestWithParam<ExtentsCase> {};

// ArcExtents writes only X and Y. The seeded Z values of 7 and 8 must come back unchanged.
TEST_P(ArcExtentsTest, SetsXAndYOnly) {
    Point3 min{0, 0, 7};
    Point3 max{0, 0, 8};
    ArcExtents(GetParam().E, min, max);
    ExpectNear(min, {GetParam().Min.X, GetParam().Min.Y, 7});
    ExpectNear(max, {GetParam().Max.X, GetParam().Max.Y, 8});
}

// The clockwise three quarters reach both -1 extremes. The full circle of radius 2 about (5, 5)
// spans (3, 3) to (7, 7).
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcExtentsTest,
    testing::Values(
        ExtentsCase{QuarterCCW, {0, 0, 0}, {1, 1, 0}},
        ExtentsCase{QuarterCW, {-1, -1, 0}, {1, 1, 0}},
        // Counter-clockwise across angle 0: (0, -1) to (0, 1) through (1, 0).
        ExtentsCase{Arc(ElementKind::ArcCCW, {0, -1, 0}, {0, 1, 0}), {0, -1, 0}, {1, 1, 0}},
        // Start and end in the same direction: a full circle about (5, 5).
        ExtentsCase{
            Arc(ElementKind::ArcCW, {7, 5, 0}, {7, 5, 0}, {5, 5, 0}), {3, 3, 0}, {7, 7, 0}}));

// For points inside the sweep the distance is radial. (2, 2) gives √8 - 1 ≈ 1.828, and (0.1, 0.1)
// gives 1 - √0.02. Points outside the sweep measure to the nearer end: (0, -3) to (1, 0) is √10.
// The full circle puts (-4, 0) at 4 - 1 = 3.
TEST(DistanceToArcTest, RadialInsideTheSweepElseNearerEnd) {
    EXPECT_NEAR(DistanceToArc(QuarterCCW, {2, 2, 0}), std::sqrt(8.0) - 1, 1e-12);
    EXPECT_NEAR(DistanceToArc(QuarterCCW, {0.1, 0.1, 0}), 1 - std::sqrt(0.02), 1e-12);
    // (0, -3) is outside the counter-clockwise quarter: nearest end is (1, 0).
    EXPECT_NEAR(DistanceToArc(QuarterCCW, {0, -3, 0}), std::sqrt(10.0), 1e-12);
    // but inside the clockwise three quarters.
    EXPECT_NEAR(DistanceToArc(QuarterCW, {0, -3, 0}), 2, 1e-12);
    // A full circle is all sweep.
    EXPECT_NEAR(DistanceToArc(Arc(ElementKind::ArcCW, {1, 0, 0}, {1, 0, 0}), {-4, 0, 0}), 3, 1e-12);
}

struct TriangleCase {
    double A, B, C, Expected;
};
class TriangleAngleTest : public testing::TestWithParam<TriangleCase> {};

// The expected values follow the law of cosines. For example, A = B = C = 1 gives cos = 0.5, which
// is 60 degrees. A chord equal to A + B gives cos -1, and through ArcCos that yields 0, not pi.
TEST_P(TriangleAngleTest, AngleOppositeC) {
    const TriangleCase& t = GetParam();
    EXPECT_NEAR(TriangleAngle(t.A, t.B, t.C), t.Expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Triangles, TriangleAngleTest,
    testing::Values(TriangleCase{1, 1, 2, 0},              // chord = diameter
                    TriangleCase{1, 1, 3, 0},              // impossible triangle
                    TriangleCase{1, 1, 1.99995, 0},        // within 0.0001 of the diameter
                    TriangleCase{1, 1, 0, 0},              // no chord
                    TriangleCase{1, 1, 1, std::acos(0.5)}, // equilateral: 60 degrees
                    TriangleCase{1, 1, std::sqrt(2.0), std::acos(0.0)},
                    TriangleCase{3, 4, 5, std::acos(0.0)})); // right angle opposite the hypotenuse

// Start and end move by the offset's X and Y only and keep their own Z values (3 and 4, not 99). A
// line's centre is left alone, while an arc's centre moves with it.
TEST(OffsetElementTest, MovesCentreOfArcsOnlyAndKeepsZ) {
    const GeoElement line{ElementKind::Line, {1, 1, 3}, {2, 2, 4}, {9, 9, 9}};
    const GeoElement movedLine = OffsetElement(line, {10, 20, 99});
    EXPECT_EQ(movedLine, (GeoElement{ElementKind::Line, {11, 21, 3}, {12, 22, 4}, {9, 9, 9}}));

    const GeoElement arc{ElementKind::ArcCCW, {1, 0, 3}, {0, 1, 3}, {0, 0, 3}};
    EXPECT_EQ(OffsetElement(arc, {10, 20, 99}),
              (GeoElement{ElementKind::ArcCCW, {11, 20, 3}, {10, 21, 3}, {10, 20, 3}}));
}

// The radius is the centre-to-start distance: (1, 1) to (4, 1) is 3.
TEST(ArcElementTest, ToArcElementAndEndsFromAngles) {
    const ArcElement a = ToArcElement(Arc(ElementKind::ArcCW, {4, 1, 0}, {1, 4, 0}, {1, 1, 0}));
    EXPECT_EQ(a.Radius, 3);
    EXPECT_EQ(a.Direction, ElementKind::ArcCW);

    // Before ArcEndsFromAngles, StartPt.X and EndPt.X hold angles in degrees (90 and 180). With
    // centre (1, 1) and radius 2 they become (1, 3) and (-1, 1), and the Z values 5 and 6 are
    // kept.
    ArcElement fromAngles{{90, 0, 5}, {180, 0, 6}, {1, 1, 0}, 2, ElementKind::ArcCCW};
    ArcEndsFromAngles(fromAngles);
    ExpectNear(fromAngles.StartPt, {1, 3, 5}, 1e-12);
    ExpectNear(fromAngles.EndPt, {-1, 1, 6}, 1e-12);
}

struct CenterCase {
    double Radius;
    ElementKind Direction;
    Point3 Center;
    double ResultRadius;
    bool Result;
};
class ArcCenterFromRadiusTest : public testing::TestWithParam<CenterCase> {};

// The chord (0,0)-(2,0) has a half chord of 1. Radius 5 puts the centre √(25 - 1) = H away from
// the midpoint. A positive clockwise radius gives the centre below the chord (short arc), and a
// negative radius flips it to the other side with the stored radius made positive. A radius
// shorter than the half chord still answers true, with the centre at the midpoint and the radius
// left as given.
TEST_P(ArcCenterFromRadiusTest, ChordFromOriginToTwoZero) {
    const CenterCase& c = GetParam();
    ArcElement arc{{0, 0, 0}, {2, 0, 0}, {}, c.Radius, c.Direction};
    EXPECT_EQ(ArcCenterFromRadius(arc), c.Result);
    ExpectNear(arc.CenterPt, c.Center, 1e-12);
    EXPECT_EQ(arc.Radius, c.ResultRadius);
}

// The centre's offset from the chord midpoint for radius 5: √(5² - 1²).
const double H = std::sqrt(24.0); // 4.898979...

INSTANTIATE_TEST_SUITE_P(
    Radii, ArcCenterFromRadiusTest,
    testing::Values(CenterCase{1, ElementKind::ArcCW, {1, 0, 0}, 1, true}, // exactly the half chord
                    CenterCase{1, ElementKind::ArcCCW, {1, 0, 0}, 1, true},
                    CenterCase{5, ElementKind::ArcCW, {1, -H, 0}, 5, true}, // short clockwise arc
                    CenterCase{-5, ElementKind::ArcCW, {1, H, 0}, 5, true}, // long clockwise arc
                    CenterCase{5, ElementKind::ArcCCW, {1, H, 0}, 5, true},
                    CenterCase{-5, ElementKind::ArcCCW, {1, -H, 0}, 5, true},
                    CenterCase{0.5, ElementKind::ArcCW, {1, 0, 0}, 0.5, true}, // too short
                    CenterCase{-0.5, ElementKind::ArcCCW, {1, 0, 0}, 0.5, true}));

// Coincident ends give false. The centre becomes the start point including its Z of 5, and the
// radius is made positive.
TEST(ArcCenterFromRadiusTest, CoincidentEndsGiveFalseAndTheStartPoint) {
    ArcElement arc{{3, 4, 5}, {3, 4, 0}, {}, -2, ElementKind::ArcCW};
    EXPECT_FALSE(ArcCenterFromRadius(arc));
    EXPECT_EQ(arc.CenterPt, (Point3{3, 4, 5}));
    EXPECT_EQ(arc.Radius, 2);
}

// Every segment starts where the previous ended and the chain starts and ends at the arc's ends.
void ExpectChain(const GeometryList& segs, const Point3& start, const Point3& end) {
    ASSERT_FALSE(segs.empty());
    EXPECT_EQ(segs.front().StartPt, start);
    EXPECT_EQ(segs.back().EndPt, end);
    for (std::size_t i = 0; i < segs.size(); ++i) {
        EXPECT_EQ(segs[i].Kind, ElementKind::Line);
        EXPECT_EQ(segs[i].CenterPt, Point3{});
        if (i > 0) {
            EXPECT_EQ(segs[i].StartPt, segs[i - 1].EndPt);
        }
    }
}

// The step angle is 2·ArcCos((r - tol) / r) = 2·acos(0.9999) ≈ 0.0282845. Pi divided by the step
// is 111.07, so there are 111 points on step multiples plus a final chord to the end, giving 112
// segments.
TEST(ArcToSegmentsTest, HalfCircleCounterClockwise) {
    ArcElement arc{{10, 0, 0}, {-10, 0, 0}, {0, 0, 0}, 10, ElementKind::ArcCCW};
    GeometryList segs;
    ArcToSegments(arc, 0.001, segs);
    const double step = 2 * ArcCos(9.999 / 10);
    EXPECT_NEAR(step, 0.0282845, 1e-6);
    ASSERT_EQ(segs.size(), 112u);
    ExpectChain(segs, {10, 0, 0}, {-10, 0, 0});
    for (std::size_t i = 0; i < 111; ++i) { // points at multiples of the step
        const double a = step * static_cast<double>(i + 1);
        ExpectNear(segs[i].EndPt, {10 * std::cos(a), 10 * std::sin(a), 0}, 1e-9);
    }
    // Point 111 sits at 111·step ≈ 3.13958, which is 0.0020 rad short of pi. At radius 10 that is
    // a gap of about 0.020.
    EXPECT_NEAR(Distance(segs[110].EndPt, {-10, 0, 0}), 0.020, 0.001);
}

// Clockwise from (0, 1) to (0, -1) must pass through (1, 0). No point may have negative X, which
// would mean the counter-clockwise way was taken.
TEST(ArcToSegmentsTest, ClockwiseAcrossAngleZeroStaysOnTheRightHalf) {
    ArcElement arc{{0, 1, 0}, {0, -1, 0}, {0, 0, 0}, 1, ElementKind::ArcCW};
    GeometryList segs;
    ArcToSegments(arc, 0.01, segs);
    ExpectChain(segs, {0, 1, 0}, {0, -1, 0});
    for (const GeoElement& s : segs) {
        EXPECT_GE(s.EndPt.X, -1e-12);
        EXPECT_NEAR(std::hypot(s.EndPt.X, s.EndPt.Y), 1, 1e-12);
    }
}

// The step is 2·acos(0.99) ≈ 0.2838. With the end 0.001 rad past the tenth multiple, the chain
// stops at that tenth point instead of adding an eleventh chord. This is why back().EndPt is
// compared to arc.EndPt by distance rather than equality.
TEST(ArcToSegmentsTest, EndWithinToleranceIsNotClosed) {
    // Choose an end angle just past a multiple of the step: the last point lies within 0.005.
    const double step = 2 * ArcCos(0.99 / 1.0);
    const double endAngle = 10 * step + 0.001;
    ArcElement arc{
        {1, 0, 2}, {std::cos(endAngle), std::sin(endAngle), 2}, {}, 1, ElementKind::ArcCCW};
    GeometryList segs;
    ArcToSegments(arc, 0.01, segs);
    ASSERT_EQ(segs.size(), 10u);
    EXPECT_LE(Distance(segs.back().EndPt, arc.EndPt), 0.005);
    EXPECT_EQ(segs.back().EndPt.Z, 2); // the start's Z is carried
}

// The tolerance behaves as clamped to [0.001, 0.1]: 0 and -1 count like 0.001, and 7 counts like
// 0.1. The full circle of radius 5 makes the counts large enough to differ.
TEST(ArcToSegmentsTest, ToleranceIsClamped) {
    auto count = [](double tol) {
        ArcElement arc{{5, 0, 0}, {5, 0, 0}, {}, 5, ElementKind::ArcCW};
        GeometryList segs;
        ArcToSegments(arc, tol, segs);
        return segs.size();
    };
    EXPECT_EQ(count(0), count(0.001));
    EXPECT_EQ(count(-1), count(0.001));
    EXPECT_EQ(count(7), count(0.1));
    EXPECT_GT(count(0.001), count(0.1));
}

// A zero radius is raised to 0.0001 in the caller's own arc, and the result is one chord.
TEST(ArcToSegmentsTest, TinyAndZeroRadiusEndInOneChord) {
    ArcElement zero{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 0, ElementKind::ArcCCW};
    GeometryList segs;
    ArcToSegments(zero, 0.001, segs);
    EXPECT_EQ(zero.Radius, 0.0001); // written back into the caller's arc
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].EndPt, zero.EndPt);

    // Radius 0.05 is half the largest tolerance: one chord from start to end.
    ArcElement tiny{{0.05, 0, 0}, {-0.05, 0, 3}, {}, 0.05, ElementKind::ArcCW};
    segs.clear();
    ArcToSegments(tiny, 0.5, segs);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0], (GeoElement{ElementKind::Line, {0.05, 0, 0}, {-0.05, 0, 3}, {}}));
}

// (r - 0.001) / r rounds to 1, so ArcCos gives a zero step and a capped step is used. 0.0063 rad
// divided by (FullTurn / 100000) ≈ 100.3 segments.
TEST(ArcToSegmentsTest, HugeRadiusEndsWithBoundedOutput) {
    // The chord step rounds to zero for this radius; a thousandth of a turn then takes at most
    // about a hundred segments.
    const double r = 1e15;
    const double endAngle = 0.0063; // about 100.3 capped steps
    const Point3 end{r * std::cos(endAngle), r * std::sin(endAngle), 0};
    ArcElement arc{{r, 0, 0}, end, {}, r, ElementKind::ArcCCW};
    GeometryList segs;
    ArcToSegments(arc, 0.001, segs);
    EXPECT_GE(segs.size(), 99u);
    EXPECT_LE(segs.size(), 102u);
    ExpectChain(segs, {r, 0, 0}, end);
}

// An empty list zeroes both seeds rather than leaving them as passed.
TEST(GeometryExtentsTest, EmptyListIsAllZero) {
    Point3 min{1, 2, 3};
    Point3 max{4, 5, 6};
    GeometryExtents({}, min, max);
    EXPECT_EQ(min, Point3{});
    EXPECT_EQ(max, Point3{});
}

// The first line seeds the box, including its start Z of 7, and Z is not widened afterwards even
// by the end Z of 9. The arc of radius 2 about (4, 0) adds its box (4, 0)-(6, 2).
TEST(GeometryExtentsTest, LinesAndArcsWithTheSeedsZ) {
    const GeometryList list{{ElementKind::Line, {2, 3, 7}, {4, -1, 9}, {}},
                            {ElementKind::ArcCCW, {6, 0, 0}, {4, 2, 0}, {4, 0, 0}}};
    Point3 min;
    Point3 max;
    GeometryExtents(list, min, max);
    EXPECT_EQ(min, (Point3{2, -1, 7}));
    EXPECT_EQ(max, (Point3{6, 3, 7}));

    // An arc first: seeded by its own min corner with Z 0; the quarter arc's box is (0,0)-(1,1).
    const GeometryList arcFirst{{ElementKind::ArcCCW, {1, 0, 4}, {0, 1, 4}, {}}};
    GeometryExtents(arcFirst, min, max);
    EXPECT_EQ(min, (Point3{0, 0, 0}));
    EXPECT_EQ(max, (Point3{1, 1, 0}));
}

} // namespace
} // namespace vexo
