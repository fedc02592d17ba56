#include "core/output/stroke_end_grid.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

// The nearest unused end by a full scan, the lower end number on a tie.
StrokeStep Scan(const std::vector<StrokeEnds>& strokes, const std::vector<bool>& used,
                const PlanePoint& p) {
    double best = std::numeric_limits<double>::infinity();
    std::size_t bestEnd = 0;
    for (std::size_t end = 0; end < 2 * strokes.size(); ++end) {
        if (used[end / 2]) {
            continue;
        }
        const PlanePoint& q = end % 2 != 0 ? strokes[end / 2].Finish : strokes[end / 2].Start;
        const double d = Distance({p.X, p.Y, 0}, {q.X, q.Y, 0});
        if (d < best) {
            best = d;
            bestEnd = end;
        }
    }
    return {static_cast<std::uint32_t>(bestEnd / 2), bestEnd % 2 != 0};
}

// Takes every stroke through the grid from each end taken, as the stroke order does, and checks
// each against a full scan: through the refills as the grid empties, on a box far wider than
// high, and with ends on whole units where ties are common.
TEST(StrokeEndGrid, TakesTheNearestEndAsAFullScanWouldUntilEmpty) {
    struct Case {
        const char* Name;
        double Width;
        double Height;
        bool WholeUnits;
    };
    const Case cases[] = {
        {"square", 100, 100, false},
        {"a long row", 600, 2, false},
        {"whole units", 20, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::mt19937 random(5);
        std::uniform_real_distribution<double> x(0, c.Width);
        std::uniform_real_distribution<double> y(0, c.Height);
        const auto place = [&] {
            PlanePoint p{x(random), y(random)};
            if (c.WholeUnits) {
                p = {std::round(p.X), std::round(p.Y)};
            }
            return p;
        };
        std::vector<StrokeEnds> strokes(700);
        for (StrokeEnds& s : strokes) {
            s = {place(), place()};
        }
        const PlanePoint from{c.Width / 2, c.Height / 2};
        StrokeEndGrid grid(strokes, from);
        std::vector<bool> used(strokes.size(), false);
        PlanePoint at = from;
        for (std::size_t k = 0; k < strokes.size(); ++k) {
            const StrokeStep expected = Scan(strokes, used, at);
            const StrokeStep taken = grid.TakeNearest(at);
            ASSERT_EQ(taken.Stroke, expected.Stroke) << "step " << k;
            ASSERT_EQ(taken.Backwards, expected.Backwards) << "step " << k;
            used[taken.Stroke] = true;
            at = taken.Backwards ? strokes[taken.Stroke].Start : strokes[taken.Stroke].Finish;
        }
    }
}

TEST(StrokeEndGrid, HandsOutStrokesWithoutANumberDistanceOnceEach) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = std::numeric_limits<double>::max();
    const std::vector<StrokeEnds> strokes = {
        {{nan, 0}, {nan, 1}},
        {{1, 1}, {2, 2}},
        {{-huge, 0}, {huge, 0}},
        {{0, nan}, {nan, nan}},
    };
    StrokeEndGrid grid(strokes, {});
    std::vector<int> taken(strokes.size(), 0);
    for (std::size_t k = 0; k < strokes.size(); ++k) {
        ++taken[grid.TakeNearest({}).Stroke];
    }
    EXPECT_EQ(taken, std::vector<int>(strokes.size(), 1));
}

} // namespace
} // namespace vexo
