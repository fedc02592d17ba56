// Faulty and hostile DXF input: every fault is reported as the reader's message, reading goes on,
// nothing non-finite reaches the background, and nothing hangs or grows without bound.
#include <cmath>

#include <gtest/gtest.h>

#include "core/dxfimport/dxf_line_source.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

const std::string ReaderError = "Error in LoadDXFBackGroundFile!\r\n";

bool AllFinite(const GeometryList& list) {
    for (const GeoElement& e : list) {
        for (const Point3& p : {e.StartPt, e.EndPt, e.CenterPt}) {
            if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) {
                return false;
            }
        }
    }
    return true;
}

struct FaultCase {
    const char* Name;
    Pairs Entities;
    std::vector<std::string> Descriptions; // one message per fault, in order
    std::size_t Elements;                  // what is still built, the trailing LINE included
};

class DxfReaderFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(DxfReaderFaults, ReportedAndReadingGoesOn) {
    const FaultCase& c = GetParam();
    Pairs entities = c.Entities;
    entities.insert(entities.end(), {{0, "LINE"}, {10, "0"}, {11, "1"}});
    DxfRead read;
    ReadDxfText(EntitiesFile(entities), read);
    ASSERT_TRUE(read.Loaded);
    ASSERT_EQ(read.Messages.Messages.size(), c.Descriptions.size());
    for (std::size_t i = 0; i < c.Descriptions.size(); ++i) {
        // The routine's own text, then a sentence that says at which line.
        const std::string& text = read.Messages.Messages[i].Text;
        const std::string head = ReaderError + c.Descriptions[i] + "\r\n";
        EXPECT_EQ(text.substr(0, head.size()), head);
        EXPECT_NE(text.find(" line ", head.size()), std::string::npos) << text;
        EXPECT_EQ(read.Messages.Messages[i].Title.rfind("Vexograph v", 0), 0u);
    }
    EXPECT_EQ(read.Result.BackgroundDrawing.size(), c.Elements);
    EXPECT_TRUE(AllFinite(read.Result.BackgroundDrawing));
}

const Pairs FourPointSpline{{10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
                            {10, "2"}, {20, "0"}, {10, "3"}, {20, "1"}};

Pairs Spline(const std::string& degree, const std::string& count, const Pairs& points) {
    Pairs pairs{{0, "SPLINE"}, {71, degree}, {73, count}};
    pairs.insert(pairs.end(), points.begin(), points.end());
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfReaderFaults,
    testing::Values(
        // 16-bit groups of a SPLINE: the faulty value is reported, the rest of the entity read.
        FaultCase{
            "DegreeOverflows16Bits", Spline("40000", "4", FourPointSpline), {"Overflow"}, 99 + 1},
        FaultCase{"CountOverflows16Bits", Spline("3", "99999", {}), {"Overflow"}, 1},
        // Two faults of one kind: the second is counted in the summary.
        FaultCase{
            "NegativeCount", Spline("3", "-5", FourPointSpline), {"Subscript out of range"}, 1},
        // More points than the count: reported once; the counted points are drawn.
        FaultCase{"MorePointsThanCount",
                  Spline("3", "2", FourPointSpline),
                  {"Subscript out of range"},
                  49 + 1},
        // 25 points per control point must fit 16 bits.
        FaultCase{"TooManyControlPoints", Spline("3", "1311", {}), {"Overflow"}, 1},
        FaultCase{"HugeCountFewPoints", Spline("3", "32767", FourPointSpline), {"Overflow"}, 1},
        FaultCase{"OnePointDrawsNothing", Spline("3", "1", {{10, "1"}, {20, "1"}}), {}, 1},
        FaultCase{"NumberOverflowsDouble", {{0, "CIRCLE"}, {40, "1e999"}}, {"Overflow"}, 2},
        FaultCase{"NotANumberReadsAsZero", {{0, "CIRCLE"}, {10, "NaN"}, {40, "inf"}}, {}, 2},
        FaultCase{"ExtrusionOverflows32Bits", {{0, "ARC"}, {210, "1e12"}}, {"Overflow"}, 2},
        FaultCase{
            "HugeBulgeDropsTheArc",
            {{0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {42, "1e300"}, {10, "1e300"}, {20, "0"}},
            {},
            1},
        FaultCase{
            "ZeroRadiusArc", {{0, "ARC"}, {10, "1"}, {20, "1"}, {50, "0"}, {51, "90"}}, {}, 2},
        FaultCase{"HugeEllipseDropsItsLines",
                  {{0, "ELLIPSE"}, {11, "1e308"}, {40, "1e308"}, {41, "0"}, {42, "1"}},
                  {},
                  1},
        // Far beyond a turn: brought back to one full turn.
        FaultCase{"EllipseParametersOutOfRange",
                  {{0, "ELLIPSE"}, {11, "1"}, {40, "1"}, {41, "-1e30"}, {42, "1e30"}},
                  {},
                  122}),
    [](const testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.Name); });

TEST(DxfReaderEnd, MissingValueLineAtEndOfFileIsReported) {
    DxfRead read;
    ReadDxfText("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n  0", read);
    ASSERT_EQ(read.Messages.Messages.size(), 1u);
    EXPECT_EQ(read.Messages.Messages[0].Text,
              ReaderError + "Input past end of file\r\nThe file ends at line 7 after the group "
                            "code 0 without its value: it may be cut off. Save or copy it again.");
    EXPECT_TRUE(read.Result.BackgroundDrawing.empty());
    EXPECT_EQ(read.Summary.EndedEarlyAt, 7u);
}

TEST(DxfReaderEnd, RepeatedFaultsAreToldOnceAndCounted) {
    DxfRead read;
    ReadDxfText(EntitiesFile({{0, "CIRCLE"},
                              {40, "1e999"},
                              {0, "CIRCLE"},
                              {40, "1e999"},
                              {0, "CIRCLE"},
                              {40, "2e999"},
                              {0, "ARC"},
                              {210, "1e12"}}),
                read);
    ASSERT_EQ(read.Messages.Messages.size(), 1u);
    EXPECT_EQ(
        read.Summary.Warnings,
        std::vector<std::string>{"3 more faults of the same kind (Overflow), the last at line 20"});
}

TEST(DxfReaderEnd, FaultsNameTheLineTheValueAndTheGroup) {
    DxfRead read;
    // Line 7 holds the group code 40, line 8 its value.
    ReadDxfText(EntitiesFile({{0, "CIRCLE"}, {40, "1e999"}}), read);
    ASSERT_EQ(read.Messages.Messages.size(), 1u);
    EXPECT_EQ(read.Messages.Messages[0].Text,
              ReaderError + "Overflow\r\nAt line 8, the value \"1e999\" of group code 40: that "
                            "part of the drawing may be missing or wrong. Check it in the program "
                            "that made the file.");
}

struct EndCase {
    const char* Name;
    std::string Text;
    std::uint64_t EndedEarlyAt; // 0: a whole file
};

TEST(DxfReaderEnd, AFileIsWholeOnlyWithItsEndMarkerOutsideAnySection) {
    const std::string whole = EntitiesFile({{0, "LINE"}, {11, "1"}});
    for (const EndCase& c : {
             EndCase{"whole", whole, 0},
             // The blank lines and pairs after the marker are not needed.
             EndCase{"text after the marker", whole + "\r\n  0\r\nJUNK\r\n", 0},
             EndCase{"no end marker", whole.substr(0, whole.find("  0\r\nEOF")), 10},
             EndCase{"cut inside the section", whole.substr(0, whole.find("  0\r\nENDSEC")), 8},
             EndCase{"cut inside a pair", whole.substr(0, whole.find(" 11\r\n") + 5), 7},
             EndCase{"marker inside a section",
                     DxfLines({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {0, "EOF"}}), 8},
         }) {
        DxfRead read;
        ReadDxfText(c.Text, read);
        EXPECT_TRUE(read.Loaded) << c.Name;
        EXPECT_EQ(read.Summary.EndedEarlyAt, c.EndedEarlyAt) << c.Name;
    }
}

TEST(DxfReaderEnd, OverflowingCodeIsReportedAndThePairBeforeKeepsItsCode) {
    DxfRead read;
    ReadDxfText(EntitiesFile({{0, "LINE"}, {11, "1"}}) + "99999999999\r\n5\r\n", read);
    ASSERT_EQ(read.Messages.Messages.size(), 1u);
    EXPECT_EQ(read.Messages.Messages[0].Text.rfind(ReaderError + "Overflow\r\nAt line 13, the "
                                                                 "group code \"99999999999\"",
                                                   0),
              0u)
        << read.Messages.Messages[0].Text;
    EXPECT_EQ(read.Result.BackgroundDrawing.size(), 1u);
}

TEST(DxfReaderEnd, GarbageBytesFinish) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes.push_back(static_cast<char>((i * 7919) % 256));
    }
    DxfRead read;
    ReadDxfText("0\nSECTION\n2\nENTITIES\n0\nSPLINE\n" + bytes, read);
    EXPECT_TRUE(read.Loaded);
    EXPECT_TRUE(AllFinite(read.Result.BackgroundDrawing));
}

// An LWPOLYLINE whose two bulges overflow its arcs' centres: two dropped elements, one entity.
const Pairs FarBulges{{0, "LWPOLYLINE"}, {10, "0"},      {20, "0"}, {42, "1e300"}, {10, "1e300"},
                      {20, "0"},         {42, "1e-308"}, {10, "0"}, {20, "1"}};

struct OutOfRangeCase {
    const char* Name;
    Pairs Entities;
    std::string Warning; // empty: none
};

class DxfReaderOutOfRange : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(DxfReaderOutOfRange, SkippedEntitiesAreCountedOnceWithTheLineOfTheFirst) {
    DxfRead read;
    ReadDxfText(EntitiesFile(GetParam().Entities), read);
    ASSERT_TRUE(read.Loaded);
    EXPECT_TRUE(read.Messages.Messages.empty());
    EXPECT_EQ(read.Summary.Warnings, GetParam().Warning.empty()
                                         ? std::vector<std::string>{}
                                         : std::vector<std::string>{GetParam().Warning});
    EXPECT_TRUE(AllFinite(read.Result.BackgroundDrawing));
}

Pairs Repeated(const Pairs& entity, int times, const Pairs& before = {}) {
    Pairs pairs = before;
    for (int i = 0; i < times; ++i) {
        pairs.insert(pairs.end(), entity.begin(), entity.end());
    }
    return pairs;
}

const Pairs HugeEllipse{{0, "ELLIPSE"}, {11, "1e308"}, {40, "1e308"}, {41, "0"}, {42, "1"}};
const Pairs PlainLine{{0, "LINE"}, {10, "0"}, {11, "1"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfReaderOutOfRange,
    testing::Values(
        OutOfRangeCase{"Nothing", PlainLine, ""},
        // The entities start at line 5, after the section's two pairs.
        OutOfRangeCase{"OneEntity", FarBulges,
                       "1 entity with coordinates out of range was skipped, at line 5"},
        OutOfRangeCase{"TwelveAfterALine", Repeated(FarBulges, 12, PlainLine),
                       "12 entities with coordinates out of range were skipped, the first at "
                       "line 11"},
        OutOfRangeCase{"EllipseAndPolyline", Repeated(FarBulges, 1, HugeEllipse),
                       "2 entities with coordinates out of range were skipped, the first at "
                       "line 5"},
        // A POLYLINE's arcs are made at the VERTEX they end at (the second, line 17) and the
        // closing one at SEQEND.
        OutOfRangeCase{"VertexAndSeqend",
                       {{0, "POLYLINE"},
                        {70, "1"},
                        {0, "VERTEX"},
                        {10, "0"},
                        {20, "0"},
                        {42, "1e300"},
                        {0, "VERTEX"},
                        {10, "1e300"},
                        {20, "0"},
                        {42, "1e300"},
                        {0, "SEQEND"}},
                       "2 entities with coordinates out of range were skipped, the first at "
                       "line 17"}),
    [](const testing::TestParamInfo<OutOfRangeCase>& param) {
        return std::string(param.param.Name);
    });

TEST(DxfReaderSummary, OnlyBytesWithASectionOrAnEndAreADxfFile) {
    std::string noise;
    for (int i = 0; i < 5000; ++i) {
        noise.push_back(static_cast<char>((i * 7919) % 256));
    }
    const struct {
        std::string Bytes;
        bool Dxf;
    } cases[] = {
        {"", false},
        {noise, false},
        {"  0\r\nLINE\r\n 10\r\n1\r\n", false}, // pairs, but no section
        {"  0\r\nEOF\r\n", true},
        {"0\nsection\n2\nHEADER\n0\nENDSEC\n", true},
        {EntitiesFile({}), true},
    };
    for (const auto& c : cases) {
        DxfRead read;
        ReadDxfText(c.Bytes, read);
        ASSERT_TRUE(read.Loaded);
        EXPECT_EQ(read.Summary.FoundDxfStructure, c.Dxf) << c.Bytes.substr(0, 30);
    }
    DxfRead empty;
    ReadDxfFile(DataFile("dxf/empty.dxf"), empty);
    EXPECT_TRUE(empty.Summary.FoundDxfStructure);
}

TEST(DxfLineSource, SplitsEveryLineEndAndCutsOverlongLines) {
    TempDir dir;
    const std::string longLine(DxfLineSource::MaxLineLength * 3 + 5, 'x');
    const std::string path = dir.Write("lines.dxf", "a\r\nb\rc\nd\r\r\n" + longLine + "\r\ne");
    DxfLineSource source(path);
    std::vector<std::string> lines;
    std::string_view line;
    while (source.Next(line)) {
        lines.emplace_back(line);
    }
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "d");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5].size(), DxfLineSource::MaxLineLength);
    EXPECT_EQ(lines[5].find_first_not_of('x'), std::string::npos);
    EXPECT_EQ(lines[6], "e");
    EXPECT_EQ(source.BytesRead(), source.FileSize());
    EXPECT_FALSE(source.Failed());
}

} // namespace
} // namespace vexo::test
