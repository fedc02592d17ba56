#include "core/output/travel_order.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/geometry/geometry_ops.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_settings_file.h"
#include "core/output/toolpath_stats.h"
#include "support/element_builders.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::Arc;
using test::Line;

// A cut in either direction: its ends in a fixed order, an arc's kind turned to match, and its
// centre (nothing for a line). Coordinates in ten-thousandths.
using Cut = std::tuple<int, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                       std::int64_t>;

std::int64_t Units(double v) {
    return std::llround(v * 10000);
}

Cut CutOf(ElementKind kind, Point3 a, Point3 b, Point3 c) {
    a.Z = b.Z = 0;
    if (std::tie(b.X, b.Y) < std::tie(a.X, a.Y)) {
        std::swap(a, b);
        kind = Reversed(kind);
    }
    if (kind == ElementKind::Line) {
        c = {};
    } else if (a == b) {
        kind = ElementKind::ArcCCW; // a full circle cuts the same path either way round
    }
    return {static_cast<int>(kind),
            Units(a.X),
            Units(a.Y),
            Units(b.X),
            Units(b.Y),
            Units(c.X),
            Units(c.Y)};
}

std::vector<Cut> Cuts(const std::vector<TextObject>& objects) {
    std::vector<Cut> cuts;
    for (const TextObject& o : objects) {
        for (const GeoElement& e : o.Elements) {
            cuts.push_back(CutOf(e.Kind, e.StartPt, e.EndPt, e.CenterPt));
        }
    }
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

std::vector<std::string> ProgramLines(const std::string& program) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = program.find(CRLF); end != std::string::npos;
         end = program.find(CRLF, from)) {
        lines.push_back(program.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

// The moves of an absolute program with I/J relative to the start, from the origin with the tool
// at startZ: its cutting moves by the depth they are cut at, and the length of its rapid moves.
struct ProgramMoves {
    std::map<std::int64_t, std::vector<Cut>> CutsByDepth;
    double RapidLength = 0;
};

ProgramMoves ReadMoves(const std::string& program, double startZ) {
    ProgramMoves moves;
    Point3 at{0, 0, startZ};
    int motion = 0;
    for (const std::string& line : ProgramLines(program)) {
        Point3 to = at;
        Point3 offset;
        bool inPlane = false;
        for (std::size_t k = 0; k < line.size();) {
            const char word = line[k];
            std::size_t end = k + 1;
            while (end < line.size() && (std::isdigit(static_cast<unsigned char>(line[end])) != 0 ||
                                         line[end] == '.' || line[end] == '-')) {
                ++end;
            }
            const double value = ParseNumber(std::string_view(line).substr(k + 1, end - k - 1));
            switch (word) {
            case 'G':
                motion = static_cast<int>(value);
                break;
            case 'X':
                to.X = value;
                inPlane = true;
                break;
            case 'Y':
                to.Y = value;
                inPlane = true;
                break;
            case 'Z':
                to.Z = value;
                break;
            case 'I':
                offset.X = value;
                break;
            case 'J':
                offset.Y = value;
                break;
            default:
                break;
            }
            k = end;
        }
        if (motion == 0) {
            moves.RapidLength += Distance(at, to) + std::fabs(to.Z - at.Z);
        } else if (inPlane) {
            const ElementKind kind = motion == 1   ? ElementKind::Line
                                     : motion == 2 ? ElementKind::ArcCW
                                                   : ElementKind::ArcCCW;
            moves.CutsByDepth[Units(at.Z)].push_back(
                CutOf(kind, at, to, {at.X + offset.X, at.Y + offset.Y, 0}));
        }
        at = to;
    }
    for (auto& [depth, cuts] : moves.CutsByDepth) {
        std::sort(cuts.begin(), cuts.end());
    }
    return moves;
}

// Objects of scattered strokes of one to four connected lines and half-circle arcs on a grid of
// whole units, with a full circle in each, so every written number is exact.
std::vector<TextObject> ScatteredStrokes(unsigned seed, int objectCount, int strokesEach) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> place(0, 40);
    std::uniform_int_distribution<int> pick(0, 3);
    std::vector<TextObject> objects;
    for (int o = 0; o < objectCount; ++o) {
        GeometryList elements;
        elements.push_back(Arc(ElementKind::ArcCCW, o, 50, o, 50, o + 1, 50));
        for (int s = 0; s < strokesEach; ++s) {
            double x = place(random);
            double y = place(random);
            const int length = 1 + pick(random);
            for (int k = 0; k < length; ++k) {
                switch (pick(random)) {
                case 0:
                    elements.push_back(Arc(ElementKind::ArcCW, x, y, x + 2, y, x + 1, y));
                    x += 2;
                    break;
                case 1:
                    elements.push_back(Arc(ElementKind::ArcCCW, x, y, x, y + 2, x, y + 1));
                    y += 2;
                    break;
                default:
                    elements.push_back(Line(x, y, x + 1, y - 3));
                    x += 1;
                    y -= 3;
                    break;
                }
            }
        }
        objects.push_back(test::WithElements(std::move(elements)));
    }
    return objects;
}

// The plan's cuts in order, as one object: what the writer cuts when it walks the plan.
std::vector<TextObject> Planned(const std::vector<TextObject>& objects, const CutPlan& plan) {
    GeometryList cuts;
    ForEachPlannedElement(objects, plan, [&cuts](const GeoElement& e) { cuts.push_back(e); });
    return test::Objects({cuts});
}

TEST(PlanShortTravel, CutsEveryElementOnceInEitherDirectionAndNeverTravelsFarther) {
    for (unsigned seed : {1U, 2U, 3U}) {
        const auto objects = ScatteredStrokes(seed, 4, 30);
        const TravelMeasure before = MeasureTravel(objects);
        for (bool global : {false, true}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " global " << global);
            const CutPlan plan = PlanShortTravel(objects, global);
            const auto ordered = Planned(objects, plan);
            EXPECT_EQ(Cuts(ordered), Cuts(objects));
            const TravelMeasure after = MeasureTravel(ordered);
            EXPECT_LT(after.Length, before.Length * 0.8);
            EXPECT_LE(after.PenUps, before.PenUps);
            const bool objectsInOrder = std::is_sorted(
                plan.Runs.begin(), plan.Runs.end(),
                [](const ElementRun& a, const ElementRun& b) { return a.Object < b.Object; });
            EXPECT_EQ(objectsInOrder, !global);
        }
    }
}

TEST(PlanShortTravel, KeepsObjectsInOrderUnlessGlobal) {
    // Object 1 is far away, object 2 next to the origin: only global ordering may visit it first.
    const auto objects = test::Objects({{Line(100, 100, 101, 100)}, {Line(1, 0, 2, 0)}});
    // Coming from (101, 100) the second line is nearer at its right end.
    const GeometryList kept = {objects[0].Elements.front(), Line(2, 0, 1, 0)};
    EXPECT_EQ(Planned(objects, PlanShortTravel(objects, false))[0].Elements, kept);
    const auto global = Planned(objects, PlanShortTravel(objects, true));
    EXPECT_EQ(global[0].Elements.front(), objects[1].Elements.front());
}

TEST(PlanShortTravel, ReversesAStrokeWithItsArcsAndLeavesConnectedRunsWhole) {
    // The second stroke ends next to the first one's end: it is cut backwards, arc turned round.
    const auto objects = test::Objects(
        {{Line(0, 0, 1, 0), Arc(ElementKind::ArcCW, 5, 0, 3, 0, 4, 0), Line(3, 0, 1, 1)}});
    const auto ordered = Planned(objects, PlanShortTravel(objects, false));
    const GeometryList expected = {Line(0, 0, 1, 0), Line(1, 1, 3, 0),
                                   Arc(ElementKind::ArcCCW, 3, 0, 5, 0, 4, 0)};
    EXPECT_EQ(ordered[0].Elements, expected);
}

TEST(PlanShortTravel, GlobalStrokesRunOnAcrossObjectsAndEmptyOnesBothWays) {
    // Two strokes, each running on through an empty object; the far one is entered at its finish.
    const auto objects = test::Objects(
        {{Line(1, 0, 2, 0)}, {}, {Line(2, 0, 3, 0), Line(10, 0, 9, 0)}, {}, {Line(9, 0, 8, 0)}});
    const CutPlan plan = PlanShortTravel(objects, true);
    const GeometryList expected = {Line(1, 0, 2, 0), Line(2, 0, 3, 0), Line(8, 0, 9, 0),
                                   Line(9, 0, 10, 0)};
    EXPECT_EQ(Planned(objects, plan)[0].Elements, expected);
    // One run per object a stroke passes through, none for the empty ones.
    const std::vector<ElementRun> runs = {
        {0, 0, 1, false}, {2, 0, 1, false}, {4, 0, 1, true}, {2, 1, 1, true}};
    EXPECT_EQ(plan.Runs, runs);
}

TEST(PlanShortTravel, EmptyAndAlreadyBestListsKeepTheListOrder) {
    const std::vector<std::vector<TextObject>> cases = {
        {},
        test::Objects({{}, {}}),
        test::Objects({{Line(0, 0, 1, 0), Line(2, 0, 3, 0)}, {Line(4, 0, 5, 0)}}),
    };
    for (const auto& objects : cases) {
        for (bool global : {false, true}) {
            EXPECT_EQ(PlanShortTravel(objects, global).Runs, ListOrderPlan(objects).Runs);
        }
    }
}

TEST(ShortTravelProgram, WalkingThePlanWritesTheBytesOfItsCutsWrittenInListOrder) {
    // Strokes running on across objects (some empty), cut both ways, at every kind of output.
    std::vector<TextObject> objects = ScatteredStrokes(11, 3, 25);
    objects.insert(objects.begin() + 1, TextObject());
    objects.push_back(test::WithElements({Line(40, 10, 41, 10)}));
    objects.push_back(TextObject());
    objects.push_back(test::WithElements({Line(41, 10, 41, 12), Line(0, 3, 2, 3)}));
    struct Case {
        const char* Name;
        Flag16 ThreeAxis;
        Flag16 ZStep;
        Flag16 Incremental;
    };
    const Case cases[] = {
        {"two axis", FlagOff, FlagOff, FlagOff},
        {"one pass", FlagOn, FlagOff, FlagOff},
        {"passes copied from the first", FlagOn, FlagOn, FlagOff},
        {"incremental passes", FlagOn, FlagOn, FlagOn},
    };
    for (const Case& c : cases) {
        for (Flag16 global : {FlagOff, FlagOn}) {
            SCOPED_TRACE(testing::Message() << c.Name << " global " << global);
            GCodeSettings s;
            s.ThreeAxisOutput = c.ThreeAxis;
            s.EnableZStep = c.ZStep;
            s.IncrementalOutput = c.Incremental;
            s.ZTopOfMaterial = 0;
            s.ZStep = 0.02;
            s.ShortTravel = FlagOn;
            s.GlobalTravelOrder = global;
            const CutPlan plan = WrittenPlan(objects, s);
            ASSERT_NE(plan.Runs, ListOrderPlan(objects).Runs);
            const Result<std::string> walked = GeometryToGCodeText(objects, s);
            s.ShortTravel = FlagOff;
            const Result<std::string> copied = GeometryToGCodeText(Planned(objects, plan), s);
            ASSERT_TRUE(walked.Ok() && copied.Ok());
            EXPECT_EQ(walked.Value(), copied.Value());
        }
    }
}

TEST(ShortTravelProgram, CutsTheSameMovesAtEveryPassDepthWithShorterRapidsAsMeasured) {
    const auto objects = ScatteredStrokes(7, 3, 20);
    GCodeSettings s;
    s.ZTopOfMaterial = 0;
    s.ZStep = 0.02;
    s.ZDepth = -0.05; // passes at -0.02, -0.04 and -0.05
    const Result<std::string> plain = GeometryToGCodeText(objects, s);
    const Result<ToolpathStats> plainStats = MeasureToolpath(objects, s);
    s.ShortTravel = FlagOn;
    const Result<std::string> shortened = GeometryToGCodeText(objects, s);
    const Result<ToolpathStats> shortenedStats = MeasureToolpath(objects, s);
    ASSERT_TRUE(plain.Ok() && shortened.Ok() && plainStats.Ok() && shortenedStats.Ok());
    EXPECT_NE(plain.Value(), shortened.Value());
    const ProgramMoves before = ReadMoves(plain.Value(), 0);
    const ProgramMoves after = ReadMoves(shortened.Value(), 0);
    EXPECT_EQ(before.CutsByDepth.size(), 3U);
    EXPECT_EQ(after.CutsByDepth, before.CutsByDepth);
    EXPECT_LT(after.RapidLength, before.RapidLength);
    // The figures measured on the geometry are those of the written programs.
    EXPECT_NEAR(plainStats.Value().RapidLength, before.RapidLength, 1e-6);
    EXPECT_NEAR(shortenedStats.Value().RapidLength, after.RapidLength, 1e-6);
    EXPECT_NEAR(shortenedStats.Value().CutLength, plainStats.Value().CutLength, 1e-6);
}

TEST(MeasureToolpath, AddsCutsPlungesRapidsAndTimeForEachOutputKind) {
    // A two-line stroke from (1, 0), then a half circle of radius 1 from (10, 0) to (12, 0).
    const auto objects = test::Objects(
        {{Line(1, 0, 4, 0), Line(4, 0, 4, 4)}, {Arc(ElementKind::ArcCCW, 10, 0, 12, 0, 11, 0)}});
    const double cut = 7 + std::acos(-1.0);
    const double travel = 1 + std::sqrt(52.0);
    // The program starts at the origin at Z 0 and lifts to 2 first. Each pass at depth d lifts from
    // d to 2 and approaches from 2 to 0.2 twice (it ends with a lift) and plunges from 0.2 to d
    // twice; later passes travel back from (12, 0) to (1, 0).
    auto zRapid = [](double d) { return 2 * (1.8 + 2 - d); };
    auto plunge = [](double d) { return 2 * (0.2 - d); };
    struct Case {
        const char* Name;
        Flag16 ThreeAxis;
        Flag16 ZStep;
        double Rapid;
        double Plunge;
        long Passes;
    };
    const Case cases[] = {
        {"one pass", FlagOn, FlagOff, 2 + travel + zRapid(-0.05), plunge(-0.05), 1},
        {"three passes", FlagOn, FlagOn,
         2 + travel + 2 * (11 + std::sqrt(52.0)) + zRapid(-0.02) + zRapid(-0.04) + zRapid(-0.05),
         plunge(-0.02) + plunge(-0.04) + plunge(-0.05), 3},
        {"two axis", FlagOff, FlagOn, travel, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GCodeSettings s; // retract 2, approach 0.2, depth -0.05, feed 25, plunge 5
        s.ThreeAxisOutput = c.ThreeAxis;
        s.EnableZStep = c.ZStep;
        s.ZTopOfMaterial = 0;
        s.ZStep = 0.02;
        const Result<ToolpathStats> measured = MeasureToolpath(objects, s);
        ASSERT_TRUE(measured.Ok());
        const ToolpathStats& m = measured.Value();
        EXPECT_NEAR(m.CutLength, static_cast<double>(c.Passes) * cut, 1e-9);
        EXPECT_NEAR(m.RapidLength, c.Rapid, 1e-9);
        EXPECT_NEAR(m.PlungeLength, c.Plunge, 1e-9);
        EXPECT_EQ(m.Passes, c.Passes);
        EXPECT_EQ(m.PenUps, 2 * c.Passes);
        EXPECT_NEAR(m.Minutes, m.CutLength / 25 + m.PlungeLength / 5, 1e-9);
    }
}

TEST(MeasureToolpath, RefusesPassesThatNeverReachTheDepth) {
    GCodeSettings s;
    s.ZStep = 0;
    EXPECT_FALSE(MeasureToolpath(test::Objects({{Line(0, 0, 1, 0)}}), s).Ok());
}

TEST(ShortTravelSettings, RoundTripInSettingsFilesWhichOmitThemWhenOff) {
    test::TempDir dir;
    GCodeSettings s;
    s.ShortTravel = FlagOn;
    s.GlobalTravelOrder = FlagOn;
    ASSERT_TRUE(SaveGCodeSettings(dir.File("on.stg"), s).Ok());
    const std::string text = test::ReadBytes(dir.File("on.stg"));
    EXPECT_NE(text.find("\r\nShort Travel = -1 \r\nGlobal Travel Order = -1 \r\n"),
              std::string::npos);
    GCodeSettings loaded;
    ASSERT_TRUE(LoadGCodeSettings(dir.File("on.stg"), loaded).Ok());
    EXPECT_EQ(loaded.ShortTravel, FlagOn);
    EXPECT_EQ(loaded.GlobalTravelOrder, FlagOn);

    // A file without the keys (every file saved with them off) turns them off.
    s.ShortTravel = FlagOff;
    s.GlobalTravelOrder = FlagOff;
    ASSERT_TRUE(SaveGCodeSettings(dir.File("off.stg"), s).Ok());
    EXPECT_EQ(test::ReadBytes(dir.File("off.stg")).find("Travel"), std::string::npos);
    ASSERT_TRUE(LoadGCodeSettings(dir.File("off.stg"), loaded).Ok());
    EXPECT_EQ(loaded.ShortTravel, FlagOff);
    EXPECT_EQ(loaded.GlobalTravelOrder, FlagOff);
}

} // namespace
} // namespace vexo
