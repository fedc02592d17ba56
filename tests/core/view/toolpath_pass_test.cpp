// The toolpath pass against a surface that records every call.
#include "core/view/toolpath_pass.h"

#include <gtest/gtest.h>
#include <vector>

#include "core/view/recording_surface.h"

namespace vexo {
namespace {

ToolpathMove Move(MoveKind kind, ElementKind path, Point3 start, Point3 end, Point3 centre = {}) {
    return {kind, {path, start, end, centre}, kind == MoveKind::Feed ? 25.0 : 0.0};
}

// From the origin: a rapid to (1, 1), a cut to (2, 1), a clockwise half circle to (3, 1), a lift
// and a rapid far away, where one more cut lies outside the view and is not drawn.
const std::vector<ToolpathMove> Moves = {
    Move(MoveKind::Rapid, ElementKind::Line, {0, 0, 1}, {1, 1, 1}),
    Move(MoveKind::Feed, ElementKind::Line, {1, 1, 1}, {1, 1, -0.1}),
    Move(MoveKind::Feed, ElementKind::Line, {1, 1, -0.1}, {2, 1, -0.1}),
    Move(MoveKind::Feed, ElementKind::ArcCW, {2, 1, -0.1}, {3, 1, -0.1}, {2.5, 1, -0.1}),
    Move(MoveKind::Rapid, ElementKind::Line, {3, 1, -0.1}, {3, 1, 1}),
    Move(MoveKind::Rapid, ElementKind::Line, {3, 1, 1}, {500, 500, 1}),
    Move(MoveKind::Feed, ElementKind::Line, {500, 500, -0.1}, {501, 500, -0.1}),
};

TEST(ToolpathPass, RapidsDashedCutsSolidInTheirColoursAndTheStartMarked) {
    SceneOptions options = SceneOptions::ForCanvas({});
    options.Visible = VisibleBox{-10, -10, 10, 10};
    RecordingSurface surface(20);
    DrawToolpath(surface, Moves, true, options, 0.01);
    const SceneColors& colors = options.Colors;
    ASSERT_NE(colors.ToolpathCut, colors.ToolpathRapid);

    std::vector<RecordedCall> drawn;
    for (const RecordedCall& call : surface.Calls()) {
        if (call.Call != SurfaceCall::SetPen) {
            drawn.push_back(call);
        }
    }
    ASSERT_EQ(drawn.size(), 4U);
    // The rapids, dashed and thin; the far one leaves the view but starts in it.
    EXPECT_EQ(drawn[0].Call, SurfaceCall::Lines);
    EXPECT_EQ(drawn[0].Color, colors.ToolpathRapid);
    EXPECT_EQ(drawn[0].Style, LineStyle::Dash);
    EXPECT_EQ(drawn[0].PenWidth, ToolpathRapidPixels);
    EXPECT_EQ(drawn[0].Points,
              (std::vector<ViewPoint>{{0, 0}, {1, 1}, {3, 1}, {3, 1}, {3, 1}, {500, 500}}));
    // The straight cuts (the plunge is a dot in X and Y), solid and wider.
    EXPECT_EQ(drawn[1].Call, SurfaceCall::Lines);
    EXPECT_EQ(drawn[1].Color, colors.ToolpathCut);
    EXPECT_EQ(drawn[1].Style, LineStyle::Solid);
    EXPECT_EQ(drawn[1].PenWidth, ToolpathCutPixels);
    EXPECT_EQ(drawn[1].Points, (std::vector<ViewPoint>{{1, 1}, {1, 1}, {1, 1}, {2, 1}}));
    // The arc along its curve, through the bottom of the circle (clockwise from the left end).
    EXPECT_EQ(drawn[2].Call, SurfaceCall::Polyline);
    EXPECT_EQ(drawn[2].Color, colors.ToolpathCut);
    EXPECT_EQ(drawn[2].Style, LineStyle::Solid);
    ASSERT_GE(drawn[2].Points.size(), 3U);
    EXPECT_EQ(drawn[2].Points.front(), (ViewPoint{2, 1}));
    EXPECT_EQ(drawn[2].Points.back(), (ViewPoint{3, 1}));
    EXPECT_GT(drawn[2].Points[drawn[2].Points.size() / 2].Y, 1.4);
    // A diamond of StartMarkerPixels around the program's start.
    const double d = StartMarkerPixels * 0.01;
    EXPECT_EQ(drawn[3].Call, SurfaceCall::Polyline);
    EXPECT_EQ(drawn[3].Points, (std::vector<ViewPoint>{{-d, 0}, {0, d}, {d, 0}, {0, -d}, {-d, 0}}));
}

TEST(ToolpathPass, DrawsNothingWhenOffOrWithoutMoves) {
    const SceneOptions options = SceneOptions::ForCanvas({});
    RecordingSurface off(20);
    DrawToolpath(off, Moves, false, options, 0.01);
    RecordingSurface empty(20);
    DrawToolpath(empty, {}, true, options, 0.01);
    EXPECT_TRUE(off.Calls().empty());
    EXPECT_TRUE(empty.Calls().empty());
}

} // namespace
} // namespace vexo
