// The view rectangle: fitting, zoom limits, pan border, the fallback and the pixel mapping.
#include "core/view/view_transform.h"

#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace vexo {
namespace {

ViewTransform ViewOf(int w, int h) {
    ViewTransform view;
    view.SetCanvasSize(w, h);
    return view;
}

DrawingBox Box(double x1, double y1, double x2, double y2) {
    return {{x1, y1, 0}, {x2, y2, 0}};
}

bool AllFinite(const ViewTransform& v) {
    return std::isfinite(v.ViewLeft()) && std::isfinite(v.ViewBottom()) &&
           std::isfinite(v.ViewWidth()) && std::isfinite(v.ViewHeight()) &&
           std::isfinite(v.PixelSize()) && v.ViewWidth() > 0 && v.ViewHeight() > 0;
}

TEST(ViewTransformTest, FirstShowingPutsTheOriginInTheMiddleTwentyUnitsAcross) {
    const ViewTransform view = ViewOf(800, 400);
    EXPECT_DOUBLE_EQ(view.ViewWidth(), 20);
    EXPECT_DOUBLE_EQ(view.ViewHeight(), 10);
    EXPECT_DOUBLE_EQ(view.ViewCenterX(), 0);
    EXPECT_DOUBLE_EQ(view.ViewCenterY(), 0);
    EXPECT_DOUBLE_EQ(view.PixelSize(), 0.025);
}

// Empty canvases (before the first resize, collapsed, minimised) keep every value finite.
TEST(ViewTransformTest, EmptyCanvasesGiveFiniteValues) {
    for (auto [w, h] : {std::pair{0, 0}, {0, 300}, {400, 0}, {-5, -5}}) {
        ViewTransform view = ViewOf(w, h);
        EXPECT_TRUE(view.CanvasEmpty());
        EXPECT_TRUE(AllFinite(view)) << w << "x" << h;
        EXPECT_NE(view.CalcZoom(1.333, 3, 4), ViewChange::Reset);
        EXPECT_NE(view.ZoomToExtents(Box(0, 0, 10, 5)), ViewChange::Reset);
        EXPECT_TRUE(AllFinite(view)) << w << "x" << h;
        const ViewPoint p = view.DrawingToPixel({1, 1});
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        const ViewPoint m = view.Mapping().ToPixel({1, 1});
        EXPECT_TRUE(std::isfinite(m.X) && std::isfinite(m.Y));
    }
}

// The mapping kept for drawing many points lands where DrawingToPixel does.
TEST(ViewTransformTest, TheKeptMappingAgreesWithDrawingToPixel) {
    ViewTransform view = ViewOf(800, 400);
    ASSERT_EQ(view.CenterViewOn(1e5, -3), ViewChange::Changed);
    const PixelMapping mapping = view.Mapping();
    for (const ViewPoint d : {ViewPoint{1e5, -3}, ViewPoint{1e5 - 9.7, 2.25}, ViewPoint{0, 0}}) {
        const ViewPoint expected = view.DrawingToPixel(d);
        EXPECT_NEAR(mapping.ToPixel(d).X, expected.X, 1e-6 * (1 + std::fabs(expected.X)));
        EXPECT_NEAR(mapping.ToPixel(d).Y, expected.Y, 1e-6 * (1 + std::fabs(expected.Y)));
    }
    EXPECT_NEAR(mapping.ToPixel({1e5, -3}).X, 400, 1e-6); // the centre is the middle pixel
    EXPECT_NEAR(mapping.ToPixel({1e5, -3}).Y, 200, 1e-6);
}

TEST(ViewTransformTest, ResizeKeepsCentrePixelSizeAndEqualScales) {
    ViewTransform view = ViewOf(800, 400);
    ASSERT_EQ(view.CenterViewOn(5, 7), ViewChange::Changed);
    view.SetCanvasSize(1000, 900);
    EXPECT_DOUBLE_EQ(view.PixelSize(), 0.025);
    EXPECT_DOUBLE_EQ(view.ViewHeight() / 900, view.ViewWidth() / 1000);
    EXPECT_DOUBLE_EQ(view.ViewCenterX(), 5);
    EXPECT_DOUBLE_EQ(view.ViewCenterY(), 7);
    // Collapsing and restoring gives the same view back.
    view.SetCanvasSize(0, 0);
    view.SetCanvasSize(1000, 900);
    EXPECT_DOUBLE_EQ(view.PixelSize(), 0.025);
    EXPECT_DOUBLE_EQ(view.ViewCenterX(), 5);
}

struct ExtentsCase {
    const char* name;
    DrawingBox box;
    double left, bottom, width, centerY;
};

class ZoomToExtentsTest : public ::testing::TestWithParam<ExtentsCase> {};

TEST_P(ZoomToExtentsTest, FitsTheDrawingWithAMargin) {
    const ExtentsCase& c = GetParam();
    ViewTransform view = ViewOf(1000, 500);
    view.ZoomToExtents(c.box);
    EXPECT_NEAR(view.ViewLeft(), c.left, 1e-9);
    EXPECT_NEAR(view.ViewWidth(), c.width, 1e-9);
    EXPECT_NEAR(view.ViewCenterY(), c.centerY, 1e-9);
    if (!std::isnan(c.bottom)) {
        EXPECT_NEAR(view.ViewBottom(), c.bottom, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomToExtentsTest,
    ::testing::Values(
        // Nothing drawn: (-10, -10)-(10, 10), centred on the origin, the canvas twice as wide.
        ExtentsCase{"Empty", Box(0, 0, 0, 0), -20, -10, 40, 0},
        // A horizontal line: height 0 becomes 0.001, widened to the canvas's shape.
        ExtentsCase{"HorizontalLine", Box(0, 0, 10, 0), -0.25, NAN, 10.5, 0.0005},
        // A tall drawing is fitted by its height and centred horizontally.
        ExtentsCase{"Tall", Box(0, 0, 1, 20), 0.5 - 21, -0.5, 42, 10}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ViewTransformTest, ZoomLimitsFollowTheDrawingDiagonal) {
    ViewTransform view = ViewOf(1000, 1000);
    view.ZoomToExtents(Box(0, 0, 0.6, 0.8)); // diagonal 1
    for (int i = 0; i < 100; ++i) {
        view.CalcZoom(0.91, 0, 0);
    }
    EXPECT_NEAR(view.ViewWidth(), 20, 1e-9);
    for (int i = 0; i < 200; ++i) {
        view.CalcZoom(1.1, 0, 0);
    }
    EXPECT_NEAR(view.ViewWidth(), 0.02, 1e-12); // 1/200 = 0.005 is raised to 0.02
}

TEST(ViewTransformTest, ZoomAboutAPointKeepsItUnderThePointer) {
    ViewTransform view = ViewOf(800, 600);
    const ViewPoint pixel{200, 150};
    const ViewPoint p = view.PixelToDrawing(pixel);
    ASSERT_EQ(view.CalcZoom(1.333, p.X, p.Y), ViewChange::Changed);
    EXPECT_NEAR(view.ViewWidth(), 20 / 1.333, 1e-12);
    const ViewPoint after = view.DrawingToPixel(p);
    EXPECT_NEAR(after.X, pixel.X, 1e-9);
    EXPECT_NEAR(after.Y, pixel.Y, 1e-9);
}

TEST(ViewTransformTest, ZoomWithAPointOnAnAxisZoomsAboutTheMiddle) {
    ViewTransform view = ViewOf(800, 600);
    view.CenterViewOn(3, 4);
    view.CalcZoom(1.1, 0, 2); // the pointer last seen on the Y axis
    EXPECT_NEAR(view.ViewCenterX(), 3, 1e-12);
    EXPECT_NEAR(view.ViewCenterY(), 4, 1e-12);
}

// A drawing in real-world units: the view after zoom to extents is wider than the largest size.
TEST(ViewTransformTest, ZoomOutAtAViewWiderThanTheLimitNeverShrinksIt) {
    ViewTransform view = ViewOf(1600, 1000);
    view.ZoomToExtents(Box(500000, 4000000, 600000, 4050000));
    const double width = view.ViewWidth();
    ASSERT_GT(width, LargestViewSize);
    EXPECT_EQ(view.CalcZoom(0.91, 0, 0), ViewChange::Unchanged);
    EXPECT_DOUBLE_EQ(view.ViewWidth(), width);
    // And a zoom in goes by its factor, not down to the limit.
    view.CalcZoom(1.1, 0, 0);
    EXPECT_NEAR(view.ViewWidth(), width / 1.1, 1e-6);
}

TEST(ViewTransformTest, PanWorksForADrawingFarFromTheOrigin) {
    ViewTransform view = ViewOf(1600, 1000);
    view.ZoomToExtents(Box(500000, 4000000, 500100, 4000050));
    const double centerX = view.ViewCenterX();
    const double centerY = view.ViewCenterY();
    ASSERT_EQ(view.PanView({500010, 4000010}, {500000, 4000000}), ViewChange::Changed);
    EXPECT_DOUBLE_EQ(view.ViewCenterX(), centerX + 10);
    EXPECT_DOUBLE_EQ(view.ViewCenterY(), centerY + 10);
    // Small drags there are not quantised.
    ASSERT_EQ(view.PanView({0, 0}, {0.001, 0.001}), ViewChange::Changed);
    EXPECT_NEAR(view.ViewCenterX(), centerX + 10 - 0.001, 1e-9);
}

TEST(ViewTransformTest, APanBeyondTheBorderDoesNotMoveTheView) {
    ViewTransform view = ViewOf(800, 800);
    view.CenterViewOn(99990, 0);
    const double left = view.ViewLeft();
    EXPECT_EQ(view.PanView({0, 0}, {-30, 0}), ViewChange::Unchanged);
    EXPECT_DOUBLE_EQ(view.ViewLeft(), left);
    EXPECT_EQ(view.CenterViewOn(0, -100011), ViewChange::Unchanged);
    EXPECT_EQ(view.CenterViewOn(NAN, 0), ViewChange::Unchanged);
}

TEST(ViewTransformTest, ZoomWindowFitsTheDraggedRectangle) {
    ViewTransform view = ViewOf(1000, 1000); // 0.02 units per pixel, (-10, -10)-(10, 10)
    EXPECT_EQ(view.ZoomToWindow({500, 500}, {500, 700}), ViewChange::Unchanged); // zero width
    EXPECT_EQ(view.ZoomToWindow({500, 500}, {700, 500}), ViewChange::Unchanged); // zero height
    ASSERT_EQ(view.ZoomToWindow({700, 700}, {500, 500}), ViewChange::Changed);
    EXPECT_NEAR(view.ViewLeft(), 0, 1e-12);
    EXPECT_NEAR(view.ViewBottom(), -4, 1e-12);
    EXPECT_NEAR(view.ViewWidth(), 4, 1e-12);
    // Repeated tiny windows stop at the smallest size instead of zooming into nothing.
    for (int i = 0; i < 2000; ++i) {
        view.ZoomToWindow({500, 500}, {502, 502});
    }
    EXPECT_NEAR(view.ViewWidth(), view.SmallestSize(), 1e-12);
}

TEST(ViewTransformTest, ANonFiniteResultEndsInTheFallbackView) {
    ViewTransform view = ViewOf(1000, 1000);
    view.ZoomToExtents(Box(0, 0, 5, 5));
    EXPECT_EQ(view.SetViewRect(0, 0, 1e308, 1e308 * 10), ViewChange::Reset);
    EXPECT_DOUBLE_EQ(view.ViewLeft(), -10);
    EXPECT_DOUBLE_EQ(view.ViewWidth(), 20);
    EXPECT_EQ(view.Extents().ExtentsMax, (Point3{10, 10, 0}));
    EXPECT_EQ(view.CalcZoom(NAN, 1, 1), ViewChange::Reset);
    EXPECT_EQ(view.CalcZoom(-2, 1, 1), ViewChange::Reset);
    EXPECT_TRUE(AllFinite(view));
}

TEST(ViewTransformTest, PixelMappingRoundTrips) {
    ViewTransform view = ViewOf(640, 480);
    view.SetViewRect(100, 200, 64, 48);
    const ViewPoint topLeft = view.PixelToDrawing({0, 0});
    EXPECT_DOUBLE_EQ(topLeft.X, 100);
    EXPECT_DOUBLE_EQ(topLeft.Y, 248);
    const ViewPoint pixel = view.DrawingToPixel({110, 210});
    EXPECT_DOUBLE_EQ(pixel.X, 100);
    EXPECT_DOUBLE_EQ(pixel.Y, 380);
}

// Every operation in any order, on any canvas size, keeps the view finite and within its limits.
TEST(ViewTransformTest, RandomOperationsStayFiniteAndWithinLimits) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> unit(0, 1);
    const DrawingBox boxes[] = {Box(0, 0, 0, 0), Box(-3, -2, 8, 4),
                                Box(500000, 4000000, 600000, 4050000), Box(0, 0, 1e-3, 1e-3)};
    ViewTransform view = ViewOf(1600, 1000);
    double widestExtentsView = 0;
    double narrowestExtentsView = SmallestViewSize;
    double widestView = 0;
    for (int i = 0; i < 10000; ++i) {
        const double px = unit(random) * 1600;
        const double py = unit(random) * 1000;
        const ViewPoint p = view.PixelToDrawing({px, py});
        const auto op = random() % 7;
        switch (op) {
        case 0:
            view.CalcZoom(1.333, p.X, p.Y);
            break;
        case 1:
            view.CalcZoom(0.75, p.X, p.Y);
            break;
        case 2:
            view.PanView(p, view.PixelToDrawing({unit(random) * 1600, unit(random) * 1000}));
            break;
        case 3:
            view.ZoomToWindow({px, py}, {px + 3 + unit(random) * 300, py + 3 + unit(random) * 300});
            break;
        case 4:
            view.SetCanvasSize(static_cast<int>(random() % 1700),
                               static_cast<int>(random() % 1100));
            break;
        case 5:
            view.ZoomToExtents(boxes[random() % 4]);
            widestExtentsView = std::max(widestExtentsView, view.ViewWidth());
            narrowestExtentsView = std::min(narrowestExtentsView, view.ViewWidth());
            break;
        default:
            view.SetCanvasSize(1600, 1000);
            break;
        }
        SCOPED_TRACE(testing::Message() << "operation " << i << " kind " << op);
        ASSERT_TRUE(AllFinite(view));
        const double largest = std::max(view.LargestSize(), widestExtentsView);
        ASSERT_LE(view.PixelSize(), largest) << "operation " << i;
        const double smallest = std::min(view.SmallestSize(), narrowestExtentsView);
        ASSERT_GE(view.PixelSize() * 1700, smallest * 0.999) << "operation " << i;
        // No drift: the centre stays within the drawing's reach and the widest view seen.
        widestView = std::max(widestView, view.ViewWidth());
        ASSERT_LE(std::abs(view.ViewCenterX()), 600000 + 2 * widestView);
        ASSERT_LE(std::abs(view.ViewCenterY()), 4050000 + 2 * widestView);
    }
}

} // namespace
} // namespace vexo
