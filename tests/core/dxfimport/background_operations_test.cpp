// The whole-drawing operations on the background.
#include <limits>

#include <gtest/gtest.h>

#include "core/dxfimport/background_operations.h"
#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

// A line and a clockwise quarter arc from (1, 0) to (0, -1) about the origin.
GeometryList Sample() {
    return {GeoElement{ElementKind::Line, {1, 2, 5}, {3, 4, 6}, {}},
            GeoElement{ElementKind::ArcCW, {1, 0, 0}, {0, -1, 0}, {0, 0, 0}},
            GeoElement{ElementKind::ArcCCW, {11, 10, 0}, {10, 11, 0}, {10, 10, 0}}};
}

TEST(BackgroundOperations, FlipsMirrorThroughTheOriginAndSwapArcDirection) {
    GeometryList drawing = Sample();
    FlipBackgroundHorizontal(drawing);
    EXPECT_EQ(drawing[0], (GeoElement{ElementKind::Line, {-1, 2, 5}, {-3, 4, 6}, {}}));
    EXPECT_EQ(drawing[1],
              (GeoElement{ElementKind::ArcCCW, {-1, 0, 0}, {-0.0, -1, 0}, {-0.0, 0, 0}}));
    EXPECT_EQ(drawing[2].Kind, ElementKind::ArcCW);
    FlipBackgroundHorizontal(drawing);
    EXPECT_EQ(drawing, Sample());

    FlipBackgroundVertical(drawing);
    // The clockwise arc becomes counter-clockwise about the mirrored centre, joining the
    // mirrored ends, and still sweeps a quarter turn.
    EXPECT_EQ(drawing[1], (GeoElement{ElementKind::ArcCCW, {1, -0.0, 0}, {0, 1, 0}, {0, -0.0, 0}}));
    EXPECT_NEAR(ArcSweep(drawing[1]), ArcSweep(Sample()[1]), 1e-12);
    EXPECT_EQ(drawing[2].CenterPt, (Point3{10, -10, 0}));
}

TEST(BackgroundOperations, ScaleRoundTripAndShift) {
    GeometryList drawing = Sample();
    ASSERT_TRUE(ScaleBackgroundInchToMM(drawing));
    EXPECT_EQ(drawing[2].CenterPt, (Point3{254, 254, 0}));
    EXPECT_EQ(drawing[0].StartPt.Z, 5); // Z is not a drawing coordinate
    ASSERT_TRUE(ScaleBackgroundMMToInch(drawing));
    for (std::size_t i = 0; i < drawing.size(); ++i) {
        EXPECT_NEAR(drawing[i].EndPt.X, Sample()[i].EndPt.X, 1e-12);
        EXPECT_NEAR(drawing[i].CenterPt.Y, Sample()[i].CenterPt.Y, 1e-12);
        EXPECT_EQ(drawing[i].Kind, Sample()[i].Kind);
    }

    drawing = Sample();
    ASSERT_TRUE(ShiftBackground(drawing, ShiftAmountFromAnswer("12.5mm"), 0));
    EXPECT_EQ(drawing[0].StartPt, (Point3{13.5, 2, 5}));
    EXPECT_EQ(drawing[0].CenterPt, (Point3{})); // a line's centre means nothing and stays
    EXPECT_EQ(drawing[2].CenterPt, (Point3{22.5, 10, 0}));
    EXPECT_EQ(ShiftAmountFromAnswer(""), 0);
    EXPECT_EQ(ShiftAmountFromAnswer("left"), 0);
    EXPECT_EQ(ShiftAmountFromAnswer("1e999"), 0);
}

TEST(BackgroundOperations, OverflowChangesNothing) {
    const double huge = std::numeric_limits<double>::max() / 2;
    const GeometryList before{GeoElement{ElementKind::Line, {0, 0, 0}, {huge, 1, 0}, {}}};
    GeometryList drawing = before;
    EXPECT_FALSE(ScaleBackgroundInchToMM(drawing));
    EXPECT_FALSE(ShiftBackground(drawing, huge * 1.5, 0));
    EXPECT_EQ(drawing, before);
}

TEST(BackgroundOperations, EmptyDrawingStaysEmpty) {
    GeometryList drawing;
    FlipBackgroundHorizontal(drawing);
    FlipBackgroundVertical(drawing);
    EXPECT_TRUE(ScaleBackgroundInchToMM(drawing));
    EXPECT_TRUE(ShiftBackground(drawing, 1, 1));
    EXPECT_TRUE(drawing.empty());
}

} // namespace
} // namespace vexo
