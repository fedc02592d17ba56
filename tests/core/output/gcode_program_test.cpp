/*
 * Tests the writer that turns lines and arcs into G-code, from program text to the finished file.
 * Each test builds objects with the shared element builders, runs them through GeometryToGCodeText
 * (by way of Body) or a GCodeWriter, and compares the exact bytes, most often with a program built
 * by Lines. The cases cover when the tool lifts, the approach height, multiple Z passes whose
 * later passes must equal a fresh walk, R and I/J arcs, number and feed formatting, refused
 * settings, and WriteGCodeProgram's replacement of the target file with progress reports and
 * cancellation. ExampleSettings gives the single-pass program; tests that leave EnableZStep at its
 * default get three passes.
 */
#include "core/output/gcode_program.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "core/common/number_format.h"
#include "core/common/text.h"
#include "support/element_builders.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::Arc;
using test::Line;
using test::Objects;

// The example options: absolute three-axis output, 4 decimals, retract 2, approach 0.2, depth
// -0.05, plunge 5, feed 25, single pass, I/J arcs relative to the start.
GCodeSettings ExampleSettings() {
    // The default settings cut in several Z passes, which later tests rely on; turning EnableZStep
    // off gives the single pass at the depth that most expected programs here are written for.
    GCodeSettings s;
    s.EnableZStep = FlagOff;
    return s;
}

// A failed generation is recorded by EXPECT_TRUE and gives an empty string, so the caller's
// comparison fails too instead of reading a missing value.
std::string Body(const std::vector<TextObject>& objects, GCodeSettings& s) {
    Result<std::string> body = GeometryToGCodeText(objects, s);
    EXPECT_TRUE(body.Ok()) << body.ToStatus().Description();
    return body ? std::move(body).Value() : std::string();
}

// Ends every line, the last one included, with CRLF: {"G00Z2.0", "X0Y0"} gives
// "G00Z2.0\r\nX0Y0\r\n", the form the writer produces.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += CRLF;
    }
    return text;
}

TEST(GeometryToGCode, LineThenClockwiseArc) {
    GCodeSettings s = ExampleSettings();
    auto objects = Objects({{Line(1, 1, 2, 1), Arc(ElementKind::ArcCW, 2, 1, 3, 1, 2.5, 1)}});
    // Trace: retract, rapid to the start (G00 stays in force, so X1.0Y1.0 needs no G word),
    // approach to 0.2, plunge at the plunge rate, cut at the feed, then the arc with I0.5 J0, the
    // centre (2.5, 1) less the start (2, 1), and the closing retract.
    EXPECT_EQ(Body(objects, s), Lines({"G00Z2.0", "X1.0Y1.0", "Z0.2", "G01Z-0.05F5.0",
                                       "X2.0Y1.0F25.0", "G02X3.0Y1.0I0.5J0", "G00Z2.0"}));
}

TEST(GeometryToGCode, EmptyProjectGivesOnlyTheRetractInThreeAxisAndNothingInTwoAxis) {
    GCodeSettings s = ExampleSettings();
    // An empty list and a list of two objects with no elements must give the same output.
    for (const auto& objects : {std::vector<TextObject>{}, Objects({{}, {}})}) {
        s.ThreeAxisOutput = FlagOn;
        EXPECT_EQ(Body(objects, s), "G00Z2.0\r\n");
        s.ThreeAxisOutput = FlagOff;
        EXPECT_EQ(Body(objects, s), "");
    }
}

TEST(GeometryToGCode, PenUpOnlyBeyond0003FromThePreviousEndAlsoAcrossObjects) {
    GCodeSettings s = ExampleSettings();
    // 0.003 apart inside one object, then 0.0031 apart across the object boundary.
    auto objects = Objects({{Line(0, 0, 1, 0), Line(1.003, 0, 2, 0)}, {Line(2.0031, 0, 3, 0)}});
    // The 0.003 gap is bridged by cutting straight on to X2.0Y0 without writing the second line's
    // start; the 0.0031 gap across objects gets the full retract, rapid, approach and plunge.
    EXPECT_EQ(Body(objects, s),
              Lines({"G00Z2.0", "X0Y0", "Z0.2", "G01Z-0.05F5.0", "X1.0Y0F25.0", "X2.0Y0", "G00Z2.0",
                     "X2.0031Y0", "Z0.2", "G01Z-0.05F5.0", "X3.0Y0F25.0", "G00Z2.0"}));
}

TEST(GeometryToGCode, TwoAxisRapidResetsTheMotionWordAndCodesGetLineBreaks) {
    GCodeSettings s = ExampleSettings();
    s.ThreeAxisOutput = FlagOff;
    s.CuttingEndCode = "M05^M";
    s.CuttingStartCode = "M03^MG04P1"; // no final break: runs on into the motion line
    auto objects = Objects({{Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(5, 5, 6, 5)}});
    // Without Z the pen-up is the end code and the pen-down the start code; M05 even comes before
    // the first rapid, each cut after a rapid restates G01, the joined second line is a bare
    // X1.0Y1.0, and F25.0 is written only once.
    EXPECT_EQ(Body(objects, s), Lines({"M05", "G00X0Y0", "M03", "G04P1G01X1.0Y0F25.0", "X1.0Y1.0",
                                       "M05", "G00X5.0Y5.0", "M03", "G04P1G01X6.0Y5.0"}));
    // Codes loaded from a settings file hold real line breaks; they give the same program.
    GCodeSettings loaded = s;
    loaded.CuttingEndCode = "M05\r\n";
    loaded.CuttingStartCode = "M03\r\nG04P1";
    EXPECT_EQ(Body(objects, loaded), Body(objects, s));
}

struct ApproachCase {
    const char* Name;
    double Retract;
    double Approach;
    bool Written;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ApproachCase& c, std::ostream* os) {
    *os << c.Name;
}

class ApproachLine : public testing::TestWithParam<ApproachCase> {};

TEST_P(ApproachLine, WrittenOnlyStrictlyBetweenRetractAndDepth) {
    GCodeSettings s = ExampleSettings();
    s.ZRetract = GetParam().Retract;
    s.ZApproach = GetParam().Approach;
    std::string body = Body(Objects({{Line(0, 0, 1, 0)}}), s);
    // The only line that starts with a bare Z is the approach: the retracts are G00Z and the
    // plunge G01Z, and the first retract has no line break before it.
    EXPECT_EQ(body.find("\r\nZ") != std::string::npos, GetParam().Written) << body;
}

// The approach is dropped when it equals the retract (2) or the depth (-0.05), and when it lies
// below the depth.
INSTANTIATE_TEST_SUITE_P(Levels, ApproachLine,
                         testing::Values(ApproachCase{"BetweenRetractAndDepth", 2, 0.2, true},
                                         ApproachCase{"EqualToRetract", 2, 2, false},
                                         ApproachCase{"EqualToDepth", 2, -0.05, false},
                                         ApproachCase{"BelowDepth", 2, -0.1, false}),
                         [](const auto& param) { return std::string(param.param.Name); });

TEST(GeometryToGCode, ThreePassesMatchTheGoldenProgram) {
    GCodeSettings s;
    s.EnableZStep = FlagOn; // top 0, step 0.02, depth -0.05: -0.02, -0.04, -0.05
    // A closed square: every pass starts where the previous one ended, yet lifts and plunges.
    auto objects =
        Objects({{Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(1, 1, 0, 1), Line(0, 1, 0, 0)}});
    // The golden file holds the exact bytes of all three passes, lifts and plunges included.
    EXPECT_EQ(Body(objects, s), test::ReadBytes(test::DataFile("gcode/three_passes.nc")));
}

// Every pass walked and formatted again: what copying the later passes from the first must give.
std::string WalkedEveryPass(const std::vector<TextObject>& objects, const GCodeSettings& s) {
    std::string out;
    GCodeWriter writer(s, AppendingTo(out));
    writer.WriteBody(objects);
    return out;
}

struct PassCopyCase {
    const char* Name;
    // Changes the default three-pass settings for one case; as a plain function pointer it takes
    // only capture-less lambdas.
    void (*Adjust)(GCodeSettings&);
    // When set, a line from far away is put before the first element.
    bool StartsAtFarAway = false;
};

void PrintTo(const PassCopyCase& c, std::ostream* os) {
    *os << c.Name;
}

class LaterPasses : public testing::TestWithParam<PassCopyCase> {};

TEST_P(LaterPasses, AreExactlyWhatWalkingThemAgainWrites) {
    GCodeSettings s; // three passes: -0.02, -0.04, -0.05
    GetParam().Adjust(s);
    // The second line starts 0.002 from the previous end, inside the 0.003 join, so it is cut on
    // without a pen-up; the full circle at (3, 0) is apart and gets its own plunge.
    GeometryList first = {Line(0, 0, 1, 0), Line(1, 0.002, 1, 1),
                          Arc(ElementKind::ArcCW, 1, 1, 2, 1, 1.5, 1),
                          Arc(ElementKind::ArcCCW, 3, 0, 3, 0, 2.5, 0)};
    if (GetParam().StartsAtFarAway) {
        // Cut without a pen-up at the start of each pass, so it depends on the previous pass.
        first.insert(first.begin(), Line(-999999, -999999, 0, 0));
    }
    // The empty middle object must add nothing; the third object starts 2 away from the circle's
    // end, so each pass has three plunges, and the far line, when added, joins the first stroke at
    // (0, 0).
    auto objects =
        Objects({first, {}, {Arc(ElementKind::ArcCCW, 5, 0, 4, 1, 4, 0), Line(4, 1, 4, 5)}});
    const std::string walked = WalkedEveryPass(objects, s);
    // Counts plunges by their G01Z words: a multiple of three shows every pass was written, and at
    // least six that each pass has more than one stroke.
    std::size_t plunges = 0;
    for (std::size_t at = walked.find("G01Z"); at != std::string::npos;
         at = walked.find("G01Z", at + 1)) {
        ++plunges;
    }
    ASSERT_EQ(plunges % 3, 0u) << walked;
    ASSERT_GE(plunges, 6u) << walked;
    // In every case Body's program must match the walked one byte for byte.
    EXPECT_EQ(Body(objects, s), walked);

    // The file writer reads the first pass back from behind a header.
    test::TempDir dir;
    s.GHeader = "%\r\nG90 G21\r\n";
    s.GFooter = "M30\r\n";
    ASSERT_TRUE(WriteGCodeProgram(dir.File("out.nc"), objects, s).Ok());
    // The file holds the header, the walked body and the footer unchanged, so the first pass must
    // be found after the header's bytes.
    EXPECT_EQ(test::ReadBytes(dir.File("out.nc")), s.GHeader + walked + s.GFooter);
}

INSTANTIATE_TEST_SUITE_P(
    Options, LaterPasses,
    testing::Values(
        PassCopyCase{"Defaults", [](GCodeSettings&) {}},
        // Approach below the first pass's depth: only the later passes get the approach line.
        PassCopyCase{"ApproachBetweenPassDepths", [](GCodeSettings& g) { g.ZApproach = -0.03; }},
        PassCopyCase{"NoApproach", [](GCodeSettings& g) { g.ZApproach = 5; }},
        PassCopyCase{"RadiusArcs", [](GCodeSettings& g) { g.ArcROutput = FlagOn; }},
        PassCopyCase{"AbsoluteCentresFiveDecimals",
                     [](GCodeSettings& g) {
                         g.ArcIJAbsolute = FlagOn;
                         g.DecimalPlaces = 5;
                     }},
        PassCopyCase{"Incremental", [](GCodeSettings& g) { g.IncrementalOutput = FlagOn; }},
        PassCopyCase{"FirstCutWithoutPenUp", [](GCodeSettings&) {}, true}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(GeometryToGCode, OneWriterCopiesEachBodyFromItsOwnFirstPass) {
    GCodeSettings s;
    std::string out;
    // Both bodies go into the same string; the expected text shows each body's later passes
    // repeating only that body's own moves, never the first body's.
    GCodeWriter writer(s, AppendingTo(out), ReadingBackFrom(out));
    const auto first = Objects({{Line(0, 0, 1, 0), Line(5, 5, 6, 6)}});
    const auto second = Objects({{Line(2, 2, 3, 3)}});
    writer.WriteBody(first);
    writer.WriteBody(second);
    EXPECT_EQ(out, WalkedEveryPass(first, s) + WalkedEveryPass(second, s));
}

TEST(GeometryToGCode, AFirstPassThatCannotBeReadBackFailsTheProgram) {
    GCodeSettings s;
    // A sink that drops every byte and a read-back that always reports failure: the writer cannot
    // get its first pass back, and WriteBody must throw.
    GCodeWriter writer(
        s, [](std::string_view) {}, [](std::uint64_t, char*, std::size_t) { return false; });
    EXPECT_THROW(writer.WriteBody(Objects({{Line(0, 0, 1, 0)}})), std::runtime_error);
}

TEST(GeometryToGCode, OnePassWhenTheFirstStepAlreadyReachesTheDepth) {
    GCodeSettings multi;
    // Top 0 less a 0.5 step is already past the -0.05 depth, so the multi-pass settings give one
    // pass at the depth, byte for byte the single-pass program.
    multi.ZStep = 0.5;
    GCodeSettings single = ExampleSettings();
    auto objects = Objects({{Line(0, 0, 1, 0), Arc(ElementKind::ArcCCW, 1, 0, 2, 0, 1.5, 0)}});
    EXPECT_EQ(Body(objects, multi), Body(objects, single));
}

TEST(GeometryToGCode, FullCircleIsSplitInRModeAndOneLineWithIJ) {
    GCodeSettings s = ExampleSettings();
    auto objects = Objects({{Arc(ElementKind::ArcCCW, 2, 0, 2, 0, 1, 0)}});
    const std::string pen = Lines({"G00Z2.0", "X2.0Y0", "Z0.2", "G01Z-0.05F5.0"});
    EXPECT_EQ(Body(objects, s), pen + Lines({"G03X2.0Y0I-1.0J0F25.0", "G00Z2.0"}));
    s.ArcROutput = FlagOn;
    EXPECT_EQ(Body(objects, s), pen + Lines({"G03X0Y0R1.0F25.0", "X2.0Y0R-1.0", "G00Z2.0"}));
}

TEST(GeometryToGCode, ExactHalfTurnGetsRAndMoreGetsRMinus) {
    GCodeSettings s = ExampleSettings();
    s.ArcROutput = FlagOn;
    const std::string half = Body(Objects({{Arc(ElementKind::ArcCCW, 1, 0, -1, 0, 0, 0)}}), s);
    EXPECT_NE(half.find("G03X-1.0Y0R1.0"), std::string::npos) << half;
    // Past half a turn R turns negative: the CCW arc ends 0.001 below the axis, just past pi,
    // while the CW arc to the same end sweeps just under pi and keeps R1.0; the end's radius,
    // about 1.0000005, still rounds to 1.0.
    const std::string more = Body(Objects({{Arc(ElementKind::ArcCCW, 1, 0, -1, -0.001, 0, 0)}}), s);
    EXPECT_NE(more.find("G03X-1.0Y-0.001R-1.0"), std::string::npos) << more;
    const std::string less = Body(Objects({{Arc(ElementKind::ArcCW, 1, 0, -1, -0.001, 0, 0)}}), s);
    EXPECT_NE(less.find("G02X-1.0Y-0.001R1.0"), std::string::npos) << less;
}

TEST(GeometryToGCode, AbsoluteCentresInIJ) {
    GCodeSettings s = ExampleSettings();
    s.ArcIJAbsolute = FlagOn;
    s.IncrementalOutput = FlagOn; // I and J stay the centre itself
    const std::string body = Body(Objects({{Arc(ElementKind::ArcCW, 2, 1, 3, 1, 2.5, 1)}}), s);
    // X1.0Y0 is the end (3, 1) less the start (2, 1); I2.5J1.0 is the centre's own position.
    EXPECT_NE(body.find("G02X1.0Y0I2.5J1.0F25.0"), std::string::npos) << body;
}

// Sums the numbers after `word` on every line (incremental output).
double SumOfWords(const std::string& body, char word) {
    double sum = 0;
    // In incremental output the sum of one axis's increments is the absolute position reached at
    // the end, which the test compares with the true end.
    for (std::size_t pos = 0; (pos = body.find(word, pos)) != std::string::npos; ++pos) {
        // "G00Z" also holds a Z, which is what we want; skip only letters inside other words.
        sum += ParseNumber(std::string_view(body).substr(pos + 1, 16));
    }
    return sum;
}

TEST(GeometryToGCode, IncrementalOutputNeverDriftsMoreThanHalfALastDecimal) {
    GCodeSettings s = ExampleSettings();
    s.IncrementalOutput = FlagOn;
    s.DecimalPlaces = 2;
    GeometryList path;
    double x = 0.123;
    double y = 0.456;
    // With two decimals each written increment can be off by up to 0.005; keeping the sums within
    // 0.005 of the true end over 5000 steps means the rounding errors do not pile up.
    for (int i = 0; i < 5000; ++i) {
        // Steps of irrational-looking length, each rounded when written.
        const double nx = x + std::sin(i * 0.7) * 0.0137 + 0.00333;
        const double ny = y + std::cos(i * 1.3) * 0.0171;
        path.push_back(Line(x, y, nx, ny));
        x = nx;
        y = ny;
    }
    std::string body = Body(Objects({path}), s);
    // The first move is measured from the origin; the last target is the last end point.
    EXPECT_NEAR(SumOfWords(body, 'X'), x, 0.005 + 1e-9);
    EXPECT_NEAR(SumOfWords(body, 'Y'), y, 0.005 + 1e-9);
    // Z ends at the retract height.
    EXPECT_NEAR(SumOfWords(body, 'Z'), 2.0, 0.005 + 1e-9);
    // The first move counts from the origin: 0.123 and 0.456 round to 0.12 and 0.46, and the 19
    // characters are the retract line with its CRLF (9) and X0.12Y0.46 (10).
    EXPECT_EQ(body.substr(0, 19), "G00Z2.0\r\nX0.12Y0.46");
}

TEST(GeometryToGCode, FewDecimalPlacesStillWriteOneDecimal) {
    // One, zero and negative places all give the same result: 0.26 is written as 0.3, and the
    // pattern keeps one required decimal.
    for (int places : {1, 0, -1}) {
        GCodeSettings s = ExampleSettings();
        s.DecimalPlaces = static_cast<std::int16_t>(places);
        std::string body = Body(Objects({{Line(0.26, 0, 1, 0)}}), s);
        EXPECT_NE(body.find("X0.3Y0\r\n"), std::string::npos) << places << "\n" << body;
        EXPECT_EQ(GCodeNumberPattern(s), "#####0.0");
    }
}

TEST(GeometryToGCode, NumberPatternFollowsTheDecimalPlaces) {
    GCodeSettings s = ExampleSettings();
    s.DecimalPlaces = 6;
    // Six places: one required decimal, then five optional ones, so 0.1234567 is written as
    // 0.123457.
    EXPECT_EQ(GCodeNumberPattern(s), "#####0.0#####");
    const std::string body = Body(Objects({{Line(0.1234567, 0, 1, 0)}}), s);
    EXPECT_NE(body.find("X0.123457Y0\r\n"), std::string::npos) << body;
}

TEST(GeometryToGCode, FeedsAreComparedAndWrittenAs32BitFloats) {
    GCodeSettings s = ExampleSettings();
    s.Feedrate = 25.4;
    std::string body = Body(Objects({{Line(0, 0, 1, 0), Line(1, 0, 2, 0)}}), s);
    // F25.4 is written once; the second line at the same feed has no F word.
    EXPECT_NE(body.find("X1.0Y0F25.4\r\nX2.0Y0\r\n"), std::string::npos) << body;
    // A plunge rate equal to the feed as a 32-bit float: the cutting line repeats no F word.
    s.PlungeRate = 25.400000001;
    body = Body(Objects({{Line(0, 0, 1, 0)}}), s);
    // 25.400000001 and 25.4 are the same 32-bit float, so the plunge's F25.4 already sets the
    // cut's feed.
    EXPECT_NE(body.find("G01Z-0.05F25.4\r\nX1.0Y0\r\n"), std::string::npos) << body;
    // The feed is the value the user typed, also with more decimals than a float holds.
    s.DecimalPlaces = 5;
    s.Feedrate = 999.99;
    body = Body(Objects({{Line(0, 0, 1, 0)}}), s);
    EXPECT_NE(body.find("F999.99\r\n"), std::string::npos) << body;
}

TEST(GeometryToGCode, MultiPassWithoutAPositiveStepIsRefusedBeforeAnythingIsWritten) {
    // Zero, negative, NaN and a positive but tiny 1e-300 are all refused, and the error comes
    // before the sink receives a single byte.
    for (double step : {0.0, -0.02, std::nan(""), 1e-300}) {
        GCodeSettings s;
        s.ZStep = step;
        std::vector<std::string> chunks;
        const Status generated =
            GeometryToGCode(Objects({{Line(0, 0, 1, 0)}}), s,
                            [&chunks](std::string_view bytes) { chunks.emplace_back(bytes); });
        EXPECT_EQ(generated.Kind(), StatusKind::Generator) << step;
        EXPECT_TRUE(chunks.empty()) << step;
        // The description is the user's message.
        EXPECT_EQ(generated.Description().rfind("Error in GeometryToGCode!\r\n", 0), 0u);
    }
}

TEST(GeometryToGCode, NonFiniteNumbersAreNeverWritten) {
    const double inf = std::numeric_limits<double>::infinity();
    GCodeSettings feed = ExampleSettings();
    feed.Feedrate = 1e300; // beyond a 32-bit float
    GCodeSettings plain = ExampleSettings();
    for (auto* s : {&feed, &plain}) {
        // The plain settings get an infinite end point; the other case keeps a normal line, so
        // only its oversized feed can make it fail.
        const double far = s == &plain ? inf : 1;
        EXPECT_EQ(GeometryToGCodeText(Objects({{Line(0, 0, far, 0)}}), *s).ToStatus().Kind(),
                  StatusKind::Generator);
    }
}

TEST(WriteGCodeProgram, WritesHeaderBodyAndFooterWithLineEnds) {
    test::TempDir dir;
    GCodeSettings s = ExampleSettings();
    // The header has no final line break and gets one; the footer already ends in CRLF and gets no
    // second one.
    s.GHeader = "%\r\nG90 G21";
    s.GFooter = "M30\r\n";
    const std::string path = dir.File("out.nc");
    ASSERT_TRUE(WriteGCodeProgram(path, Objects({{Line(0, 0, 1, 0)}}), s).Ok());
    EXPECT_EQ(test::ReadBytes(path), Lines({"%", "G90 G21", "G00Z2.0", "X0Y0", "Z0.2",
                                            "G01Z-0.05F5.0", "X1.0Y0F25.0", "G00Z2.0", "M30"}));
}

TEST(WriteGCodeProgram, FailureLeavesThePreviousFileAndNoTemporaryFile) {
    test::TempDir dir;
    // An existing program that the failed write must leave as it was.
    const std::string path = dir.Write("out.nc", "previous program");
    GCodeSettings s;
    s.GHeader = "%\r\n";
    // A zero Z step makes generation fail; the expected status carries the user's message and the
    // target path.
    s.ZStep = 0;
    Status result = WriteGCodeProgram(path, Objects({{Line(0, 0, 1, 0)}}), s);
    EXPECT_EQ(result, Status::Fail(StatusKind::Generator,
                                   "Error in GeometryToGCode!\r\nZ Step value must be greater "
                                   "than zero",
                                   path));
    EXPECT_EQ(test::ReadBytes(path), "previous program");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);

    // The settings still hold the zero step, yet the expected kind is Output: the missing folder
    // is what the status reports, with File naming the path asked for.
    result = WriteGCodeProgram(dir.File("no/such/folder/out.nc"), {}, s);
    EXPECT_EQ(result.Kind(), StatusKind::Output);
    EXPECT_EQ(result.File(), dir.File("no/such/folder/out.nc"));
}

// Records every report and answers stop at report number StopAt (from 0).
class StoppingProgress final : public Progress {
public:
    explicit StoppingProgress(std::size_t stopAt) : stopAt_(stopAt) {}
    // Answers stop from the report with index stopAt_ onward: with stopAt 1 the first report gets
    // true (size 1) and the second false (size 2).
    bool Report(std::uint64_t done, std::uint64_t total) override {
        Reports.push_back({done, total});
        return Reports.size() <= stopAt_;
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> Reports;

private:
    std::size_t stopAt_;
};

// Two objects of 1500 separate strokes each: long enough for reports inside the walk.
std::vector<TextObject> ManyStrokes() {
    std::vector<TextObject> objects(2);
    for (int i = 0; i < 3000; ++i) {
        objects[static_cast<std::size_t>(i / 1500)].Elements.push_back(Line(i, 0, i, 1));
    }
    return objects;
}

TEST(WriteGCodeProgram, ReportsElementsOfEveryPassThenTheCommit) {
    test::TempDir dir;
    const std::vector<TextObject> objects = ManyStrokes();
    for (const bool passes : {false, true}) {
        GCodeSettings s; // multiple passes: top 0, step 0.02, depth -0.05 is three of them
        s.EnableZStep = passes ? FlagOn : FlagOff;
        StoppingProgress progress(std::numeric_limits<std::size_t>::max());
        ASSERT_TRUE(WriteGCodeProgram(dir.File("out.nc"), objects, s, &progress).Ok());
        // The total counts elements over all passes: 3000 once, or 3000 in each of three passes.
        const std::uint64_t total = passes ? 9000 : 3000;
        ASSERT_GE(progress.Reports.size(), 4u);
        EXPECT_EQ(progress.Reports.front(), std::make_pair(std::uint64_t{0}, total));
        for (std::size_t i = 1; i + 1 < progress.Reports.size(); ++i) {
            EXPECT_GT(progress.Reports[i].first, progress.Reports[i - 1].first);
            EXPECT_EQ(progress.Reports[i].second, total);
        }
        // The last report is the commit, (1, 1), and the one before it closes the walk: at the
        // total with passes, at 2048 for the single pass.
        const auto beforeCommit = progress.Reports.size() - 2;
        EXPECT_EQ(progress.Reports[beforeCommit].first, passes ? total : 2048);
        EXPECT_EQ(progress.Reports.back(), std::make_pair(std::uint64_t{1}, std::uint64_t{1}));
    }
}

TEST(WriteGCodeProgram, StopAtAnyReportKeepsThePreviousFileAndNoTemporaryFile) {
    test::TempDir dir;
    const std::string path = dir.Write("out.nc", "previous program");
    const std::vector<TextObject> objects = ManyStrokes();
    GCodeSettings s;
    s.EnableZStep = FlagOff;
    // 0: before anything is written; 1: inside the walk; 3: after the footer, before the commit.
    for (const std::size_t stopAt : {0u, 1u, 3u}) {
        StoppingProgress progress(stopAt);
        const Status result = WriteGCodeProgram(path, objects, s, &progress);
        EXPECT_EQ(result.Kind(), StatusKind::Cancelled) << stopAt;
        EXPECT_EQ(result.File(), path);
        // The writer stops at the refused report and reports nothing after it, so the count is
        // stopAt + 1.
        EXPECT_EQ(progress.Reports.size(), stopAt + 1);
        EXPECT_EQ(test::ReadBytes(path), "previous program");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

} // namespace
} // namespace vexo
