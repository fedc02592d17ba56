// The list transforms of the layout: translation, rotation, mirrors, width scaling, placing.
#include "core/layout/work_transforms.h"

#include <gtest/gtest.h>

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

// A line that carries an arc centre (as stroke-command lines do) and a counter-clockwise arc.
GeometryList Sample() {
    // The arc is a quarter circle of radius 2 about the origin, from (2, 0) to (0, 2), which the
    // width scaling test below depends on; the line's centre (5, 6) shows which transforms move a
    // line's centre.
    return {{ElementKind::Line, {1, 2, 0}, {3, 4, 0}, {5, 6, 0}},
            {ElementKind::ArcCCW, {2, 0, 0}, {0, 2, 0}, {0, 0, 0}}};
}

TEST(TranslateWorkTest, MovesAllThreePointsOfEveryElement) {
    GeometryList work = Sample();
    // The offset's Z of 99 does not appear in the results, which keep every Z at 0, so only X and
    // Y move.
    TranslateWork(work, {10, 20, 99});
    EXPECT_EQ(work[0], (GeoElement{ElementKind::Line, {11, 22, 0}, {13, 24, 0}, {15, 26, 0}}));
    EXPECT_EQ(work[1], (GeoElement{ElementKind::ArcCCW, {12, 20, 0}, {10, 22, 0}, {10, 20, 0}}));
}

TEST(RotateWorkTest, TurnsAllPointsAndZeroesZEvenAtZeroDegrees) {
    GeometryList work{{ElementKind::Line, {1, 0, 5}, {2, 0, 5}, {0, 0, 5}}};
    // Even a zero turn rewrites the points: each Z of 5 comes back as 0.
    RotateWork(work, {0, 0, 0}, 0);
    EXPECT_EQ(work[0].StartPt, (Point3{1, 0, 0}));
    EXPECT_EQ(work[0].CenterPt, (Point3{0, 0, 0}));

    work = Sample();
    // About (1, 0), the start (1, 2) is (0, 2) from the pivot, turns to (-2, 0) and lands at (-1,
    // 0); the line's centre (5, 6) goes the same way to (-5, 4).
    RotateWork(work, {1, 0, 0}, 90);
    EXPECT_NEAR(work[0].StartPt.X, -1, 1e-12);
    EXPECT_NEAR(work[0].StartPt.Y, 0, 1e-12);
    EXPECT_NEAR(work[0].CenterPt.X, -5, 1e-12); // a line's centre turns too
    EXPECT_NEAR(work[0].CenterPt.Y, 4, 1e-12);
    EXPECT_NEAR(work[1].CenterPt.X, 1, 1e-12);
    EXPECT_NEAR(work[1].CenterPt.Y, -1, 1e-12);
}

TEST(RotateWorkTest, SharedPointsGiveExactlyWhatEachPointGivesAlone) {
    // A chain of strokes sharing ends and centres, a jump, a repeated point with another Z.
    const GeometryList original{{ElementKind::Line, {0.1, 0.2, 0}, {1.3, 2.9, 0}, {0.7, 0.7, 0}},
                                {ElementKind::Line, {1.3, 2.9, 0}, {-4.1, 0.3, 0}, {0.7, 0.7, 0}},
                                {ElementKind::ArcCW, {7.7, -1.1, 0}, {8.2, 0.4, 0}, {0.7, 0.7, 0}},
                                {ElementKind::Line, {8.2, 0.4, 3}, {-0.0, 0.0, 0}, {0, 0, 0}}};
    GeometryList work = original;
    // The results are compared exactly, with no tolerance, so each point must come out bit for bit
    // as RotatePoint gives it alone, even for repeated points, minus zero and a Z of 3.
    RotateWork(work, {1.5, -2.5, 0}, 37.25);
    for (std::size_t i = 0; i < work.size(); ++i) {
        EXPECT_EQ(work[i].StartPt, RotatePoint({1.5, -2.5, 0}, original[i].StartPt, 37.25));
        EXPECT_EQ(work[i].EndPt, RotatePoint({1.5, -2.5, 0}, original[i].EndPt, 37.25));
        EXPECT_EQ(work[i].CenterPt, RotatePoint({1.5, -2.5, 0}, original[i].CenterPt, 37.25));
    }
}

TEST(MirrorTest, MirrorXSwapsArcDirectionsAndKeepsLines) {
    GeometryList work = Sample();
    work.push_back({ElementKind::ArcCW, {1, 1, 0}, {1, 1, 0}, {2, 1, 0}});
    // Start and end keep their order with only X negated; a line's centre stays at (5, 6) while an
    // arc's centre is mirrored, as (2, 1) becomes (-2, 1).
    MirrorX(work);
    EXPECT_EQ(work[0], (GeoElement{ElementKind::Line, {-1, 2, 0}, {-3, 4, 0}, {5, 6, 0}}));
    EXPECT_EQ(work[1], (GeoElement{ElementKind::ArcCW, {-2, 0, 0}, {0, 2, 0}, {0, 0, 0}}));
    EXPECT_EQ(work[2].Kind, ElementKind::ArcCCW);
    EXPECT_EQ(work[2].CenterPt, (Point3{-2, 1, 0}));
}

TEST(MirrorTest, MirrorYAboutAnAxis) {
    GeometryList work = Sample();
    // About y = 1 each Y becomes 2 - Y, so (3, 4) goes to (3, -2); the line's centre is again left
    // alone.
    MirrorY(work, 1);
    EXPECT_EQ(work[0], (GeoElement{ElementKind::Line, {1, 0, 0}, {3, -2, 0}, {5, 6, 0}}));
    EXPECT_EQ(work[1], (GeoElement{ElementKind::ArcCW, {2, 2, 0}, {0, 0, 0}, {0, 2, 0}}));
}

TEST(WidthScaleTest, OneChangesNothingOtherFactorsFlattenArcs) {
    GeometryList work = Sample();
    WidthScale(work, 1);
    EXPECT_EQ(work, Sample());

    // Factor 2 doubles the line's X values but not its centre, and replaces the arc with many
    // segments.
    WidthScale(work, 2);
    ASSERT_GT(work.size(), 10u);
    EXPECT_EQ(work[0], (GeoElement{ElementKind::Line, {2, 2, 0}, {6, 4, 0}, {5, 6, 0}}));
    for (std::size_t i = 1; i < work.size(); ++i) {
        EXPECT_EQ(work[i].Kind, ElementKind::Line);
        // Points of the quarter circle of radius 2, stretched to an ellipse of half-width 4.
        const double x = work[i].EndPt.X / 4;
        const double y = work[i].EndPt.Y / 2;
        EXPECT_NEAR(x * x + y * y, 1, 1e-9);
    }
    // The last segment ends exactly on the arc's old end point.
    EXPECT_EQ(work.back().EndPt, (Point3{0, 2, 0}));
}

TEST(PlaceCharTest, TranslatesThenTurnsAboutTheOrigin) {
    GeometryList glyph{{ElementKind::Line, {0, 0, 0}, {0, 3, 0}, {}}};
    // The empty centre is moved too and becomes the offset.
    PlaceChar(glyph, {0.1, 0.2, 0}, 0); // no turn: exact translation
    EXPECT_EQ(glyph[0],
              (GeoElement{ElementKind::Line, {0.1, 0.2, 0}, {0.1, 3.2, 0}, {0.1, 0.2, 0}}));

    glyph = {{ElementKind::Line, {0, 0, 0}, {0, 3, 0}, {}}};
    // A turn of -90 sends the glyph's upward stroke to the right of the placed origin (5, 5),
    // ending at (8, 5).
    PlaceChar(glyph, {5, 5, 0}, -90);
    EXPECT_NEAR(glyph[0].StartPt.X, 5, 1e-12);
    EXPECT_NEAR(glyph[0].StartPt.Y, 5, 1e-12);
    EXPECT_NEAR(glyph[0].EndPt.X, 8, 1e-12);
    EXPECT_NEAR(glyph[0].EndPt.Y, 5, 1e-12);
}

} // namespace
} // namespace vexo
