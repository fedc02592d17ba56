#include "core/output/toolpath_stats.h"

#include <gtest/gtest.h>
#include <limits>

#include "support/element_builders.h"

namespace vexo {
namespace {

using test::Arc;
using test::Line;

// The preview's moves and --stats' figures come from one walk: the kept moves measure to the
// figures, a cap on the moves kept leaves the figures whole, and a refused walk keeps nothing.
TEST(ProgramToolpath, KeepsTheMovesTheFiguresAreMeasuredOn) {
    const auto objects = test::Objects(
        {{Line(1, 0, 4, 0), Line(4, 0, 4, 4)}, {Arc(ElementKind::ArcCCW, 10, 0, 12, 0, 11, 0)}});
    GCodeSettings s;
    s.EnableZStep = FlagOn;
    s.ZTopOfMaterial = 0;
    s.ZStep = 0.02;
    const Result<ToolpathStats> measured = MeasureToolpath(objects, s);
    const Result<Toolpath> all = ProgramToolpath(objects, s, 1000);
    const Result<Toolpath> capped = ProgramToolpath(objects, s, 5);
    ASSERT_TRUE(measured.Ok() && all.Ok() && capped.Ok());
    ToolpathMeter meter;
    for (const ToolpathMove& move : all.Value().Moves) {
        meter.Add(move);
    }
    for (const ToolpathStats* stats : {&all.Value().Stats, &capped.Value().Stats, &meter.Stats()}) {
        EXPECT_EQ(stats->CutLength, measured.Value().CutLength);
        EXPECT_EQ(stats->RapidLength, measured.Value().RapidLength);
        EXPECT_EQ(stats->PlungeLength, measured.Value().PlungeLength);
        EXPECT_EQ(stats->Minutes, measured.Value().Minutes);
        EXPECT_EQ(stats->PenUps, measured.Value().PenUps);
    }
    EXPECT_FALSE(all.Value().Truncated);
    EXPECT_EQ(all.Value().Moves.size(), 3U * 12U); // per pass: 2 pen-ups of 4, 3 cuts, a lift
    EXPECT_TRUE(capped.Value().Truncated);
    EXPECT_EQ(capped.Value().Moves.size(), 5U);

    s.ZStep = 0;
    EXPECT_FALSE(ProgramToolpath(objects, s, 1000).Ok());
    s.ZStep = 0.02;
    s.Feedrate = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ProgramToolpath(objects, s, 1000).Ok());
}

} // namespace
} // namespace vexo
