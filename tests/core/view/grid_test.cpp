// Grid steps, dot positions at any view, the spacing correction and snapping.
#include "core/view/grid.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace vexo {
namespace {

struct StepCase {
    double spacing, pixelSize, step;
};

class DisplayedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(DisplayedStepTest, DoublesUntilTwentyPixelsApart) {
    EXPECT_DOUBLE_EQ(DisplayedGridStep(GetParam().spacing, GetParam().pixelSize), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayedStepTest,
    ::testing::Values(StepCase{0.1, 0.01, 0.2},                      // 10 pixels would be too close
                      StepCase{0.1, 0.001, 0.1},                     // already 100 pixels apart
                      StepCase{-0.1, 0.001, 0.1},                    // negative: its absolute value
                      StepCase{0, 0.01, 1},                          // zero: 1
                      StepCase{1e-300, 1, std::ldexp(1e-300, 1001)}, // 21.4
                      StepCase{1e300, 1e307, 0}, // no finite step is wide enough
                      StepCase{1, 0, 0}));       // no pixel size

TEST(GridTest, CorrectionAppliesOnlyWhenTheGridIsShown) {
    GridSettings shown{true, -0.5, 0, false};
    CorrectGridSettings(shown);
    EXPECT_EQ(shown.GridX, 0.5);
    EXPECT_EQ(shown.GridY, 1);
    GridSettings hidden{false, -0.5, 0, true};
    CorrectGridSettings(hidden);
    EXPECT_EQ(hidden.GridX, -0.5);
    EXPECT_EQ(hidden.GridY, 0);
    EXPECT_TRUE(GridDots(hidden, ViewTransform{}).empty());
}

TEST(GridTest, DotsLieOnMultiplesOfTheStepAndCoverTheView) {
    ViewTransform view;
    view.SetCanvasSize(1000, 500); // 20 x 10 units, 0.02 units per pixel
    view.SetViewRect(0.5, 0.5, 20, 10);
    const std::vector<ViewPoint> dots = GridDots({true, 0.1, 0.1, false}, view);
    ASSERT_FALSE(dots.empty());
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const ViewPoint& p : dots) {
        EXPECT_NEAR(p.X / 0.4, std::round(p.X / 0.4), 1e-9); // 0.1 doubled to 0.4 (20 pixels)
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    EXPECT_LE(minX, view.ViewLeft());
    EXPECT_GE(maxX, view.ViewLeft() + view.ViewWidth());
    EXPECT_LE(minY, view.ViewBottom());
    EXPECT_GE(maxY, view.ViewBottom() + view.ViewHeight());
}

// Far from the origin, repeated addition would never advance (x + step == x); counted positions
// do, and a step below the coordinates' resolution draws no grid instead of hanging.
TEST(GridTest, ExtremeViewsGiveABoundedDotCount) {
    struct Extreme {
        double left, width, spacing;
    };
    for (const Extreme& e :
         {Extreme{1e17, 1600, 1}, Extreme{1e17, 1e-3, 1e-300}, Extreme{-5e6, 1e-9, 1e-300},
          Extreme{0, 1e300, 1e300}, Extreme{0, 1e-300, 1e-300}, Extreme{4e6, 0.01, 1e-6}}) {
        ViewTransform view;
        view.SetCanvasSize(1600, 1000);
        view.SetViewRect(e.left, e.left, e.width, e.width * 1000 / 1600);
        const std::vector<ViewPoint> dots = GridDots({true, e.spacing, e.spacing, false}, view);
        EXPECT_LE(dots.size(), (1600 / 20 + 4) * (1000 / 20 + 4)) << e.left << " " << e.width;
        for (std::size_t i = 1; i < dots.size(); ++i) {
            ASSERT_TRUE(dots[i].X != dots[i - 1].X || dots[i].Y != dots[i - 1].Y);
        }
    }
}

TEST(GridTest, AnEmptyCanvasHasNoDots) {
    ViewTransform view;
    view.SetCanvasSize(1600, 0);
    EXPECT_TRUE(GridDots({true, 1, 1, false}, view).empty());
}

struct SnapCase {
    double value, spacing, snapped;
};

class SnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SnapTest, GoesToTheNearestMultipleAHalfTowardsZero) {
    const SnapCase& c = GetParam();
    double x = c.value;
    double y = c.value;
    SnapToGrid(x, y, {false, c.spacing, c.spacing, true});
    EXPECT_DOUBLE_EQ(x, c.snapped);
    EXPECT_DOUBLE_EQ(y, c.snapped);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapTest,
                         ::testing::Values(SnapCase{1.26, 0.5, 1.5}, SnapCase{1.25, 0.5, 1.0},
                                           SnapCase{2.5, 1, 2}, SnapCase{-2.5, 1, -2},
                                           SnapCase{2.7, 1, 3}, SnapCase{-2.7, 1, -3},
                                           SnapCase{2.7, 0, 3},  // a hidden grid's 0 acts as 1
                                           SnapCase{2.7, -1, 3}, // negative: absolute value
                                           SnapCase{1e308, 1e-300, 1e308})); // not finite: kept

TEST(SnapTest, SnapOffLeavesPositions) {
    double x = 1.26;
    double y = -7.3;
    SnapToGrid(x, y, {true, 0.5, 0.5, false});
    EXPECT_EQ(x, 1.26);
    EXPECT_EQ(y, -7.3);
}

} // namespace
} // namespace vexo
