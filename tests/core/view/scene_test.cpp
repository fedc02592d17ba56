// The scene passes and arc tessellation against a surface that records every call.
#include "core/view/scene_passes.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "core/geometry/geometry_ops.h"
#include "core/view/arc_drawing.h"
#include "core/view/recording_surface.h"

namespace vexo {
namespace {

constexpr SceneColors Colors{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4},
                             {5, 5, 5}, {6, 6, 6}, {7, 7, 7}};

ArcElement Arc(ElementKind direction, double startAngle, double endAngle, double radius) {
    ArcElement arc;
    arc.Radius = radius;
    arc.Direction = direction;
    arc.StartPt = {radius * std::cos(startAngle), radius * std::sin(startAngle), 0};
    arc.EndPt = {radius * std::cos(endAngle), radius * std::sin(endAngle), 0};
    return arc;
}

// The surface width that makes the angular step exactly `step` radians for the radius.
double WidthForStep(double step, double radius) {
    return step * radius / DegToRad;
}

struct ArcCase {
    const char* name;
    ElementKind direction;
    double start, end, scaleWidth;
    std::size_t points; // start, the angle steps, end
};

class ArcPolylineTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcPolylineTest, StepsBetweenTheClampsInItsDirection) {
    const ArcCase& c = GetParam();
    const ArcElement arc = Arc(c.direction, c.start, c.end, 1);
    const std::vector<ViewPoint> points = ArcPolyline(arc, c.scaleWidth);
    ASSERT_EQ(points.size(), c.points);
    EXPECT_EQ(points.front(), (ViewPoint{arc.StartPt.X, arc.StartPt.Y}));
    EXPECT_EQ(points.back(), (ViewPoint{arc.EndPt.X, arc.EndPt.Y}));
    for (const ViewPoint& p : points) {
        EXPECT_NEAR(std::hypot(p.X, p.Y), 1, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcPolylineTest,
    ::testing::Values(
        // Steps of 0.125: 0.5 down to 0 (5 points), then 2 pi down to 6.0 (3 points).
        ArcCase{"ClockwiseThroughZero", ElementKind::ArcCW, 0.5, 6.0, WidthForStep(0.125, 1), 10},
        ArcCase{"FullCircleCounterClockwise", ElementKind::ArcCCW, 0, 0, 1e9, 28}, // 0.26 clamp
        ArcCase{"FullCircleClockwise", ElementKind::ArcCW, 0, 0, 1e9, 28},         // 0.26 clamp
        ArcCase{"FullCircleFinest", ElementKind::ArcCCW, 0, 0, 1e-9, 373},         // 0.017 clamp
        ArcCase{"QuarterCoarse", ElementKind::ArcCCW, 0, std::numbers::pi / 2, 1e9, 9},
        ArcCase{"QuarterFinest", ElementKind::ArcCCW, 0, std::numbers::pi / 2, 0, 95}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ArcPolylineTest, ClockwiseThroughZeroVisitsOnlyTheArcsAngles) {
    const std::vector<ViewPoint> points =
        ArcPolyline(Arc(ElementKind::ArcCW, 0.5, 6.0, 1), WidthForStep(0.125, 1));
    for (const ViewPoint& p : points) {
        const double a = VectorAngle(p.X, p.Y);
        EXPECT_TRUE(a <= 0.5 + 1e-12 || a >= 6.0 - 1e-12) << a;
    }
}

TEST(ArcPolylineTest, ZeroRadiusCirclesTheCentreAndEndsAtTheEndPoint) {
    ArcElement arc;
    arc.CenterPt = {1, 2, 0};
    arc.StartPt = {1, 2, 0};
    arc.EndPt = {1.5, 2, 0};
    arc.Radius = 0;
    RecordingSurface surface(20);
    DrawArcElement(arc, surface, {9, 9, 9});
    ASSERT_EQ(surface.Calls().size(), 1u);
    const std::vector<ViewPoint>& points = surface.Calls()[0].Points;
    ASSERT_GT(points.size(), 20u);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(std::hypot(points[i].X - 1, points[i].Y - 2), ZeroRadiusStandIn, 1e-12);
    }
    EXPECT_EQ(points.back(), (ViewPoint{1.5, 2}));
    EXPECT_EQ(surface.Calls()[0].Color, (SceneColor{9, 9, 9}));
}

GeoElement Line(double x1, double y1, double x2, double y2) {
    return {ElementKind::Line, {x1, y1, 0}, {x2, y2, 0}, {}};
}

TextObject Text(double x, double y, bool selected) {
    TextObject text;
    text.XLocation = x;
    text.YLocation = y;
    text.Selected = selected ? FlagOn : FlagOff;
    text.Elements = {Line(x, y, x + 1, y)};
    return text;
}

std::vector<RecordedCall> CallsOf(const RecordingSurface& surface, SceneColor color) {
    std::vector<RecordedCall> out;
    for (const RecordedCall& call : surface.Calls()) {
        if (call.Call != SurfaceCall::SetPen && call.Color == color) {
            out.push_back(call);
        }
    }
    return out;
}

ViewTransform CanvasView() {
    ViewTransform view;
    view.SetCanvasSize(1000, 1000); // 0.02 units per pixel
    return view;
}

TEST(SceneTest, ZeroLinesReachAHundredUnitsDashDotAtAnyZoom) {
    for (double width : {0.05, 20.0, 1e6}) {
        ViewTransform view = CanvasView();
        view.SetViewRect(-width / 2, -width / 2, width, width);
        RecordingSurface surface(width);
        DrawScene(surface, view, {}, {}, {}, SceneOptions::ForCanvas(Colors), {});
        const std::vector<RecordedCall> zero = CallsOf(surface, Colors.ZeroLines);
        ASSERT_EQ(zero.size(), 1u);
        EXPECT_EQ(zero[0].Style, LineStyle::DashDot);
        EXPECT_EQ(zero[0].PenWidth, 1);
        EXPECT_EQ(zero[0].Points,
                  (std::vector<ViewPoint>{{-100, 0}, {100, 0}, {0, 100}, {0, -100}}));
    }
}

TEST(SceneTest, CanvasPassesInOrderWithTheirColours) {
    const GeometryList background = {Line(0, 0, 5, 5),
                                     {ElementKind::ArcCCW, {1, 0, 0}, {0, 1, 0}, {}}};
    RecordingSurface surface(20);
    DrawScene(surface, CanvasView(), {true, 1, 1, false}, {Text(3, 4, false)}, background,
              SceneOptions::ForCanvas(Colors), {});
    std::vector<SceneColor> order;
    for (const RecordedCall& call : surface.Calls()) {
        if (call.Call != SurfaceCall::SetPen && (order.empty() || !(order.back() == call.Color))) {
            order.push_back(call.Color);
        }
    }
    EXPECT_EQ(order, (std::vector<SceneColor>{Colors.Background, Colors.Grid, Colors.ZeroLines,
                                              Colors.Dxf, Colors.Text}));
    EXPECT_EQ(surface.Calls().front().Call, SurfaceCall::Clear);
    const std::vector<RecordedCall> dxf = CallsOf(surface, Colors.Dxf);
    ASSERT_EQ(dxf.size(), 2u); // the arc as a polyline, the line in the batch
    EXPECT_EQ(dxf[0].Call, SurfaceCall::Polyline);
    EXPECT_EQ(dxf[1].Points, (std::vector<ViewPoint>{{0, 0}, {5, 5}}));
}

TEST(SceneTest, SelectedTextHasPenTwoAndAMarkerThatMovesWithTheDrag) {
    const std::vector<TextObject> texts = {Text(3, 4, true), Text(10, 10, false)};
    const DragDisplay drag{true, 0.5, -1};
    RecordingSurface surface(20);
    DrawScene(surface, CanvasView(), {}, texts, {}, SceneOptions::ForCanvas(Colors), drag);

    const std::vector<RecordedCall> selected = CallsOf(surface, Colors.SelectedText);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].PenWidth, 2);
    EXPECT_EQ(selected[0].Points, (std::vector<ViewPoint>{{3.5, 3}, {4.5, 3}}));
    const std::vector<RecordedCall> plain = CallsOf(surface, Colors.Text);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].PenWidth, 1);
    EXPECT_EQ(plain[0].Points, (std::vector<ViewPoint>{{10, 10}, {11, 10}})); // not dragged

    // One cross, ten pixels (0.2 units) each way, about the moved insertion point only.
    const std::vector<RecordedCall> markers = CallsOf(surface, Colors.LocationMarker);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].PenWidth, 2);
    EXPECT_EQ(markers[0].Points,
              (std::vector<ViewPoint>{{3.3, 3}, {3.7, 3}, {3.5, 2.8}, {3.5, 3.2}}));
}

TEST(SceneTest, PrintHasNoBackgroundGridSelectionOrMarkers) {
    const std::vector<TextObject> texts = {Text(3, 4, true)};
    const GeometryList background = {Line(0, 0, 5, 5)};
    for (bool blackAndWhite : {false, true}) {
        RecordingSurface surface(20);
        DrawScene(surface, CanvasView(), {true, 1, 1, false}, texts, background,
                  SceneOptions::ForPrint(Colors, blackAndWhite), {true, 1, 1});
        const SceneColor ink = blackAndWhite ? SceneColor{} : Colors.Text;
        const SceneColor dxf = blackAndWhite ? SceneColor{} : Colors.Dxf;
        for (const RecordedCall& call : surface.Calls()) {
            EXPECT_NE(call.Call, SurfaceCall::Clear);
            EXPECT_NE(call.Call, SurfaceCall::Dots);
            EXPECT_EQ(call.PenWidth, 1);
            if (call.Call != SurfaceCall::SetPen) {
                EXPECT_TRUE(call.Color == ink || call.Color == dxf ||
                            call.Color == (blackAndWhite ? SceneColor{} : Colors.ZeroLines));
            }
        }
        // The selected object prints where it is, in the text colour.
        const std::vector<RecordedCall> text = CallsOf(surface, ink);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back().Points, (std::vector<ViewPoint>{{3, 4}, {4, 4}}));
    }
}

// The boxes of lacking characters: thin, in their own colour, over the text, moved with a drag
// when their object is selected; a printout never shows them.
TEST(SceneTest, MissingGlyphBoxesOnTheCanvasOnly) {
    std::vector<TextObject> texts = {Text(3, 4, true), Text(10, 10, false)};
    texts[0].MissingGlyphMarks = {Line(3, 4, 3.5, 4)};
    texts[1].MissingGlyphMarks = {Line(10, 10, 10.5, 10)};
    RecordingSurface canvas(20);
    DrawScene(canvas, CanvasView(), {}, texts, {}, SceneOptions::ForCanvas(Colors), {true, 1, 2});
    const std::vector<RecordedCall> boxes = CallsOf(canvas, Colors.MissingGlyph);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].PenWidth, 1);
    EXPECT_EQ(boxes[0].Points, (std::vector<ViewPoint>{{4, 6}, {4.5, 6}}));
    EXPECT_EQ(boxes[1].Points, (std::vector<ViewPoint>{{10, 10}, {10.5, 10}}));
    EXPECT_EQ(canvas.Calls().back().Color, Colors.LocationMarker); // the markers stay on top

    RecordingSurface print(20);
    DrawScene(print, CanvasView(), {}, texts, {}, SceneOptions::ForPrint(Colors, false), {});
    EXPECT_TRUE(CallsOf(print, Colors.MissingGlyph).empty());
}

TEST(SceneTest, AnEmptyCanvasDrawsNothing) {
    ViewTransform view;
    view.SetCanvasSize(0, 300);
    RecordingSurface surface(20);
    DrawScene(surface, view, {true, 1, 1, false}, {Text(0, 0, true)}, {Line(0, 0, 1, 1)},
              SceneOptions::ForCanvas(Colors), {});
    EXPECT_TRUE(surface.Calls().empty());
}

TEST(SceneTest, LayerPassesSplitTheTextBySelection) {
    const std::vector<TextObject> texts = {Text(0, 0, true), Text(5, 5, false), Text(9, 9, true)};
    RecordingSurface unselected(20);
    DrawTextObjects(unselected, texts, SceneOptions::ForCanvas(Colors), {}, TextFilter::Unselected);
    EXPECT_EQ(CallsOf(unselected, Colors.Text).size(), 1u);
    EXPECT_TRUE(CallsOf(unselected, Colors.SelectedText).empty());
    RecordingSurface selected(20);
    DrawTextObjects(selected, texts, SceneOptions::ForCanvas(Colors), {}, TextFilter::Selected);
    EXPECT_EQ(CallsOf(selected, Colors.SelectedText).size(), 2u);
    EXPECT_TRUE(CallsOf(selected, Colors.Text).empty());
}

TEST(SceneTest, ElementsWhollyOutsideTheViewAreSkipped) {
    const GeometryList background = {
        Line(0, 0, 1, 1),      // inside
        Line(20, 0, 30, 0),    // right of the view
        Line(-50, 0, 50, 0),   // both ends outside, but it crosses the view
        Line(10.05, 0, 11, 0), // within the margin of a few pixels
        {ElementKind::ArcCCW, {101, 100, 0}, {100, 101, 0}, {100, 100, 0}}, // far away
        {ElementKind::ArcCCW, {11.5, 0, 0}, {10.5, 1, 0}, {10.5, 0, 0}}};   // reaches into the view
    RecordingSurface surface(20);
    DrawScene(surface, CanvasView(), {}, {}, background, SceneOptions::ForCanvas(Colors), {});
    const std::vector<RecordedCall> dxf = CallsOf(surface, Colors.Dxf);
    ASSERT_EQ(dxf.size(), 2u);
    EXPECT_EQ(dxf[0].Call, SurfaceCall::Polyline);
    EXPECT_EQ(dxf[1].Points,
              (std::vector<ViewPoint>{{0, 0}, {1, 1}, {-50, 0}, {50, 0}, {10.05, 0}, {11, 0}}));
    // Without a visible box (a printout) everything is drawn.
    RecordingSurface all(20);
    DrawBackgroundDrawing(all, background, SceneOptions::ForPrint(Colors, false));
    EXPECT_EQ(CallsOf(all, Colors.Dxf).size(), 3u);
}

TEST(SceneTest, ColoursAreStoredRedInTheLowByte) {
    EXPECT_EQ(ColorFromNumber(0x00FF8040), (SceneColor{0x40, 0x80, 0xFF}));
}

} // namespace
} // namespace vexo
