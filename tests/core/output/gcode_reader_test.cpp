/*
 * Tests the reader that turns G-code text back into toolpath moves. ExpectMoves walks a table of
 * expected moves and checks that each read move starts where the previous one ended, so a lost or
 * extra move shows up as a wrong start. The cases read the writer's example program in each
 * coordinate and centre mode, turn R words into centres, skip lines the reader cannot follow
 * without moving, and get the same moves whatever chunks the text arrives in. The last test writes
 * programs with GeometryToGCodeText in every output mode and reads their cuts back as the original
 * elements.
 */
#include "core/output/gcode_reader.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/geometry/geometry_ops.h"
#include "core/output/gcode_program.h"
#include "core/output/toolpath_stats.h"
#include "support/element_builders.h"

namespace vexo {
namespace {

using test::Arc;
using test::Line;

constexpr MoveKind R = MoveKind::Rapid;
constexpr MoveKind F = MoveKind::Feed;

// A move as the tables write it: kind, path kind, end point and (arcs) centre; each move starts
// where the one before ended.
struct Expected {
    MoveKind Kind;
    ElementKind Path;
    Point3 End;
    // Checked only for arcs, and its Z is never compared.
    Point3 Centre{};
};

// start defaults to the origin, where the reader begins; every coordinate gets a 1e-9 tolerance,
// and a count mismatch ends the check before any move is indexed.
void ExpectMoves(const GCodeReadResult& read, const std::vector<Expected>& expected,
                 const Point3& start = {}) {
    ASSERT_EQ(read.Moves.size(), expected.size());
    Point3 at = start;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        const ToolpathMove& m = read.Moves[k];
        const Expected& e = expected[k];
        EXPECT_EQ(m.Kind, e.Kind);
        EXPECT_EQ(m.Path.Kind, e.Path);
        EXPECT_NEAR(m.Path.StartPt.X, at.X, 1e-9);
        EXPECT_NEAR(m.Path.StartPt.Y, at.Y, 1e-9);
        EXPECT_NEAR(m.Path.StartPt.Z, at.Z, 1e-9);
        EXPECT_NEAR(m.Path.EndPt.X, e.End.X, 1e-9);
        EXPECT_NEAR(m.Path.EndPt.Y, e.End.Y, 1e-9);
        EXPECT_NEAR(m.Path.EndPt.Z, e.End.Z, 1e-9);
        if (e.Path != ElementKind::Line) {
            EXPECT_NEAR(m.Path.CenterPt.X, e.Centre.X, 1e-9);
            EXPECT_NEAR(m.Path.CenterPt.Y, e.Centre.Y, 1e-9);
        }
        at = m.Path.EndPt;
    }
}

constexpr ElementKind L = ElementKind::Line;
constexpr ElementKind CW = ElementKind::ArcCW;
constexpr ElementKind CCW = ElementKind::ArcCCW;

// The writer's example program (a line and a clockwise arc, three-axis, depth -0.05) as each
// coordinate and centre mode writes it: the same seven moves.
const std::vector<Expected> ExampleMoves = {
    {R, L, {0, 0, 2}},     {R, L, {1, 1, 2}},     {R, L, {1, 1, 0.2}},
    {F, L, {1, 1, -0.05}}, {F, L, {2, 1, -0.05}}, {F, CW, {3, 1, -0.05}, {2.5, 1, 0}},
    {R, L, {3, 1, 2}},
};

struct ModeCase {
    const char* Name;
    GCodeReadModes Modes;
    const char* Program;
};

class ReadsEveryMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReadsEveryMode, TheExampleProgram) {
    const GCodeReadResult read = ReadGCodeMoves(GetParam().Program, GetParam().Modes);
    EXPECT_EQ(read.SkippedLines, 0U);
    ExpectMoves(read, ExampleMoves);
    ASSERT_EQ(read.Moves.size(), 7U);
    // Feeds: the plunge at 5, the cut and the modal arc at 25, and a rapid reads as 0.
    EXPECT_EQ(read.Moves[3].Feed, 5);
    EXPECT_EQ(read.Moves[4].Feed, 25);
    EXPECT_EQ(read.Moves[5].Feed, 25);
    EXPECT_EQ(read.Moves[6].Feed, 0);
}

// In the incremental program Z-1.8 takes 2 down to 0.2, Z-0.25 takes 0.2 to -0.05 and Z2.05 lifts
// back to 2; in the radius case R0.5 spans a chord of 1, a half turn about (2.5, 1). The last
// case's g90 and g91.1 turn its given incremental, absolute-centre modes back to absolute ends
// with centres relative to the start, and its last line has no line break.
INSTANTIATE_TEST_SUITE_P(
    GCodeReader, ReadsEveryMode,
    ::testing::Values(
        ModeCase{"Absolute",
                 {false, false, {}},
                 "G00Z2.0\r\nX1.0Y1.0\r\nZ0.2\r\nG01Z-0.05F5.0\r\nX2.0Y1.0F25.0\r\n"
                 "G02X3.0Y1.0I0.5J0\r\nG00Z2.0\r\n"},
        // Increments from the origin; I and J stay relative to each arc's start.
        ModeCase{"Incremental",
                 {true, false, {}},
                 "G00Z2.0\r\nX1.0Y1.0\r\nZ-1.8\r\nG01Z-0.25F5.0\r\nX1.0Y0F25.0\r\n"
                 "G02X1.0Y0I0.5J0\r\nG00Z2.05\r\n"},
        // Absolute centres, also inside an incremental program.
        ModeCase{"IncrementalCentreAbsolute",
                 {true, true, {}},
                 "G00Z2.0\r\nX1.0Y1.0\r\nZ-1.8\r\nG01Z-0.25F5.0\r\nX1.0Y0F25.0\r\n"
                 "G02X1.0Y0I2.5J1.0\r\nG00Z2.05\r\n"},
        ModeCase{"Radius",
                 {false, false, {}},
                 "G00Z2.0\r\nX1.0Y1.0\r\nZ0.2\r\nG01Z-0.05F5.0\r\nX2.0Y1.0F25.0\r\n"
                 "G02X3.0Y1.0R0.5\r\nG00Z2.0\r\n"},
        // Mode words in the text override the modes given; spaces, lower case and LF alone.
        ModeCase{"ModeWordsInText",
                 {true, true, {}},
                 "g90 g91.1 g17 g21\ng00 z 2.0\nx1.0 y1.0\nz0.2\ng01 z-0.05 f5.0\n"
                 "x2.0 y1.0 f25.0\nG02 X3.0 Y1.0 I0.5 J0\nG00Z2.0"}),
    [](const ::testing::TestParamInfo<ModeCase>& param) { return std::string(param.param.Name); });

TEST(GCodeReader, RadiusSignChoosesTheShortOrLongWayAndEqualEndsAreAFullCircle) {
    struct Case {
        const char* Program;
        Expected Move;
        double Sweep;
    };
    const double pi = std::acos(-1.0);
    // h is the distance from the chord's midpoint to the centre: a unit radius over a chord of 1
    // gives sqrt(1 - 0.25). A chord equal to the radius makes a pi / 3 arc the short way, and a
    // negative R takes the long way, 2 pi less that. G03 puts the short-way centre left of the
    // chord from (0, 0) to (1, 0), at (0.5, h); G02 puts it right, at (0.5, -h).
    const double h = std::sqrt(0.75);
    const Case cases[] = {
        {"G03X1Y0R1", {F, CCW, {1, 0, 0}, {0.5, h, 0}}, pi / 3},
        {"G03X1Y0R-1", {F, CCW, {1, 0, 0}, {0.5, -h, 0}}, 2 * pi - pi / 3},
        {"G02X1Y0R1", {F, CW, {1, 0, 0}, {0.5, -h, 0}}, pi / 3},
        {"G02X1Y0R-1", {F, CW, {1, 0, 0}, {0.5, h, 0}}, 2 * pi - pi / 3},
        {"G02X2Y0R1", {F, CW, {2, 0, 0}, {1, 0, 0}}, pi},
        {"G02X0Y0I1J0", {F, CW, {0, 0, 0}, {1, 0, 0}}, 2 * pi},
        // Arcs a controller refuses (no radius) go straight to their end.
        {"G02X0Y0R1", {F, L, {0, 0, 0}}, 0},
        {"G03X1Y1I0J0", {F, L, {1, 1, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Program);
        const GCodeReadResult read = ReadGCodeMoves(c.Program, {});
        ExpectMoves(read, {c.Move});
        if (!read.Moves.empty()) {
            EXPECT_NEAR(ArcSweep(read.Moves[0].Path), c.Sweep, 1e-9);
        }
    }
}

TEST(GCodeReader, SkipsCommentsHeadersAndGarbageWithoutMoving) {
    struct Case {
        const char* Line;
        std::size_t Skipped;
    };
    // Comments, a percent line and M, S, T and N words are not counted as skipped; a dwell,
    // offsets, homing, parameters, expressions and malformed words are. X1e999999 reads as X1, a
    // move to where the tool already is.
    const Case cases[] = {
        {"(X5 Y5 in a comment)", 0},
        {"; X5 Y5", 0},
        {"G01 X1 (unclosed comment X5", 0},
        {"%", 0},
        {"M3 S10000 T1 N10", 0},
        {"G4 P1", 1},         // a dwell is no motion this reader follows: skipped, not guessed
        {"Hello machine", 1}, // plain text
        {"#1 = 5", 1},        // parameters
        {"G00 X[1+2]", 1},    // expressions
        {"G92 X5 Y5", 1},     // offsets
        {"G28", 1},           // homing
        {"X", 1},             // a word without a number
        {"X--1", 1},
        {"G1.55 X5", 1},
        {"G00 X1e999999", 0}, // X1, then an E word
        {"X1234567890123456789012345678901234567890123456789012345678901234567890123456789012"
         "34567890123456789012345678901234567890123456789012345678901234567890123456789012345"
         "67890123456789012345678901234567890123456789012345678901234567890123456789012345678"
         "90123456789012345678901234567890123456789012345678901234567890",
         1}, // beyond a double
        {"\x80\xff\x01", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // Each line between two known moves: the second must start where the first ended.
        const std::string program = std::string("G00X1Y2Z3\r\n") + c.Line + "\r\nG01X4Y5Z6F10\r\n";
        const GCodeReadResult read = ReadGCodeMoves(program, {});
        EXPECT_EQ(read.SkippedLines, c.Skipped);
        ASSERT_GE(read.Moves.size(), 2U);
        // A skipped line must neither move nor shift the position: the last move still ends at (4,
        // 5, 6) with feed 10.
        EXPECT_EQ(read.Moves.front().Path.EndPt, (Point3{1, 2, 3}));
        EXPECT_EQ(read.Moves.back().Path.EndPt, (Point3{4, 5, 6}));
        EXPECT_EQ(read.Moves.back().Feed, 10);
    }
}

TEST(GCodeReader, AxisWordsBeforeAnyMotionWordMoveNothing) {
    // G80 clears the motion mode: X1Y1 before any motion word and X3 after the second G80 give no
    // move and are not counted as skipped, which leaves the single feed to (2, 0, 0).
    const GCodeReadResult read = ReadGCodeMoves("X1Y1\r\nG80\r\nG01X2\r\nG80\r\nX3\r\n", {});
    EXPECT_EQ(read.SkippedLines, 0U);
    ExpectMoves(read, {{F, L, {2, 0, 0}}});
}

TEST(GCodeReader, ChunksOfAnySizeReadAsTheWholeTextAndOverlongLinesAreSkipped) {
    // Six moves come out: the retract, the rapid, the plunge, the full circle with equal ends and
    // I1, X2 and the final X3, which has no line break; the line of 'X' longer than MaxLineBytes
    // is the one skip, and the tool ends at (3, 1, -0.05).
    const std::string program = "G00Z2.0\r\nX1.0Y1.0\r\nG01Z-0.05F5.0\r\nG03X1.0Y1.0I1J0\r\n"
                                "X2\r\n" +
                                std::string(GCodeReader::MaxLineBytes + 10, 'X') + "\r\nX3";
    const GCodeReadResult whole = ReadGCodeMoves(program, {});
    EXPECT_EQ(whole.SkippedLines, 1U);
    ASSERT_EQ(whole.Moves.size(), 6U);
    EXPECT_EQ(whole.Moves.back().Path.EndPt, (Point3{3, 1, -0.05}));
    // Sizes of 1, 2 and 7 cut through words and CRLF pairs, while 4096 holds the whole program in
    // one chunk; each must give the same moves and skips.
    for (const std::size_t size : {1, 2, 7, 4096}) {
        std::vector<ToolpathMove> moves;
        GCodeReader reader({}, [&moves](const ToolpathMove& m) { moves.push_back(m); });
        for (std::size_t at = 0; at < program.size(); at += size) {
            reader.Read(std::string_view(program).substr(at, size));
        }
        // The program's last line, X3, has no line break; after Finish its move must be there, as
        // in the whole-text read.
        reader.Finish();
        EXPECT_EQ(moves, whole.Moves) << size;
        EXPECT_EQ(reader.SkippedLines(), 1U) << size;
    }
}

// The writer's programs read back: the feed moves that go along X and Y are the elements, in
// every output mode, at every pass depth.
TEST(GCodeReader, ReadsBackTheElementsOfEveryWrittenMode) {
    // Five elements: a line and a CW arc joined end to end and a full CCW circle at (6, 0), then,
    // in a second object, an arc with awkward decimals and a line on to (-1.5, -2).
    const auto objects = test::Objects(
        {{Line(1, 0, 4, 0), Arc(ElementKind::ArcCW, 4, 0, 6, 0, 5, 0),
          Arc(ElementKind::ArcCCW, 6, 0, 6, 0, 7, 0.5)},
         {Arc(ElementKind::ArcCCW, 10.25003, 1.25, 12.12503, 0.1674682452694516, 11.50003, 1.25),
          Line(12.12503, 0.1674682452694516, -1.5, -2)}});
    struct Case {
        const char* Name;
        Flag16 ThreeAxis, Incremental, IJAbsolute, ROutput, ZStep;
        long Passes;
    };
    const Case cases[] = {
        {"absolute", FlagOn, FlagOff, FlagOff, FlagOff, FlagOff, 1},
        {"incremental", FlagOn, FlagOn, FlagOff, FlagOff, FlagOff, 1},
        {"I/J absolute", FlagOn, FlagOff, FlagOn, FlagOff, FlagOff, 1},
        {"incremental, I/J absolute", FlagOn, FlagOn, FlagOn, FlagOff, FlagOff, 1},
        {"R", FlagOn, FlagOff, FlagOff, FlagOn, FlagOff, 1},
        {"incremental R", FlagOn, FlagOn, FlagOff, FlagOn, FlagOff, 1},
        {"two axis", FlagOff, FlagOff, FlagOff, FlagOff, FlagOff, 1},
        {"three passes", FlagOn, FlagOn, FlagOff, FlagOff, FlagOn, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GCodeSettings s; // 4 decimals, retract 2, approach 0.2, depth -0.05
        s.ThreeAxisOutput = c.ThreeAxis;
        s.IncrementalOutput = c.Incremental;
        s.ArcIJAbsolute = c.IJAbsolute;
        s.ArcROutput = c.ROutput;
        s.EnableZStep = c.ZStep;
        s.ZTopOfMaterial = 0;
        s.ZStep = 0.02;
        // The ^M codes and the parenthesised comment in the pen-up code must read back without a
        // single skipped line.
        s.CuttingStartCode = "M3^M";
        s.CuttingEndCode = "M5 (pen up)^M";
        const Result<std::string> body = GeometryToGCodeText(objects, s);
        ASSERT_TRUE(body.Ok());
        const GCodeReadResult read = ReadGCodeMoves(body.Value(), GCodeReadModesFor(s));
        EXPECT_EQ(read.SkippedLines, 0U);
        std::vector<ToolpathMove> cuts;
        for (const ToolpathMove& m : read.Moves) {
            const GeoElement& p = m.Path;
            // A line that keeps its X and Y is a plunge; the feed moves other than those are the
            // cuts.
            const bool plunge = IsLine(p) && p.StartPt.X == p.EndPt.X && p.StartPt.Y == p.EndPt.Y;
            if (m.Kind == MoveKind::Feed && !plunge) {
                cuts.push_back(m);
            }
        }
        // R output writes the full circle as two halves.
        const std::size_t perPass = c.ROutput == FlagOn ? 6 : 5;
        ASSERT_EQ(cuts.size(), perPass * static_cast<std::size_t>(c.Passes));
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            const GeoElement& got = cuts[k].Path;
            // The cut's index within its pass picks the element; with R output the circle's two
            // halves are cuts 2 and 3, so cut 2 ends at the circle's opposite point and its end is
            // not checked, while cut 3 maps back to element 2.
            std::size_t element = k % perPass;
            if (c.ROutput == FlagOn && element >= 3) {
                --element; // the circle's second half
            }
            const GeoElement& want =
                element < 3 ? objects[0].Elements[element] : objects[1].Elements[element - 3];
            SCOPED_TRACE(k);
            EXPECT_EQ(got.Kind, want.Kind);
            EXPECT_EQ(cuts[k].Feed, 25);
            const double half = 0.00005 + 1e-9; // half a unit of the last decimal
            if (!(c.ROutput == FlagOn && k % perPass == 2)) {
                EXPECT_NEAR(got.EndPt.X, want.EndPt.X, half);
                EXPECT_NEAR(got.EndPt.Y, want.EndPt.Y, half);
            }
            if (IsArc(want)) {
                // Both circle halves share the element's centre; centres get a looser 0.0002 than
                // the half-decimal allowed for ends.
                EXPECT_NEAR(Distance(got.CenterPt, want.CenterPt), 0, 0.0002);
            }
            // Depth per cut: 0 without Z, the pass's depth with three passes (cut k lies in pass k
            // / perPass), and -0.05 otherwise.
            const double depths[] = {-0.02, -0.04, -0.05};
            const double depth = c.ThreeAxis == FlagOff ? 0
                                 : c.Passes == 3        ? depths[k / perPass]
                                                        : -0.05;
            EXPECT_NEAR(got.StartPt.Z, depth, 1e-9);
            EXPECT_NEAR(got.EndPt.Z, depth, 1e-9);
        }
    }
}

} // namespace
} // namespace vexo
