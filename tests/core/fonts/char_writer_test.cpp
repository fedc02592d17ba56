/*
 * Checks the one-line character writer: a head "NCHR_" with two upper-case hex digits and the
 * width to three decimals, then "S" to start each unconnected run, "L" for lines and "AC"/"AW" for
 * arcs, with coordinates kept to at most four decimals. Out-of-range codes and non-finite numbers
 * throw. The last test parses a written line back and gets every line and arc within 0.00005.
 */
#include "core/fonts/char_writer.h"

#include "core/fonts/char_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace vexo {
namespace {

GeoElement Line(double x1, double y1, double x2, double y2) {
    return {ElementKind::Line, {x1, y1, 0}, {x2, y2, 0}, {}};
}

GeoElement Arc(ElementKind kind, Point3 start, Point3 end, Point3 centre) {
    return {kind, start, end, centre};
}

TEST(WriteCharLine, WorkedExampleJoinsConnectedLinesAndMovesBetweenRuns) {
    // The second line starts where the first ends, so it follows as "L16,0"; the third starts
    // elsewhere, so "; S3,7" opens a new run.
    GeometryList a = {Line(0, 0, 8, 21), Line(8, 21, 16, 0), Line(3, 7, 13, 7)};
    EXPECT_EQ(WriteCharLine(65, a, 16), "NCHR_41 16.000; S0,0 L8,21 L16,0; S3,7 L13,7");
}

TEST(WriteCharLine, HeadHasTwoUpperCaseHexDigitsAndEmptyCharacterEndsInSemicolon) {
    EXPECT_EQ(WriteCharLine(10, {}, 0), "NCHR_0A 0.000;");
    EXPECT_EQ(WriteCharLine(255, {}, 12.3456), "NCHR_FF 12.346;");
    EXPECT_EQ(WriteCharLine(0, {}, 5), "NCHR_00 5.000;");
}

TEST(WriteCharLine, CoordinatesCarryOneToFourDecimalsWithoutATrailingPointZero) {
    // 0.123456 rounds to 0.1235 and 0.00004 to 0, written "0"; whole values such as 7 carry no
    // ".0".
    GeometryList g = {Line(2.5, 7, 0.123456, -3), Line(10, 0.00004, -0.5, 100.25)};
    EXPECT_EQ(WriteCharLine(66, g, 9), "NCHR_42 9.000; S2.5,7 L0.1235,-3; S10,0 L-0.5,100.25");
}

TEST(WriteCharLine, ArcsGiveEndPointAndCentre) {
    // An arc's start is implied by the previous end, so "AC" (clockwise) or "AW"
    // (counter-clockwise) is followed only by the end point and then the centre.
    GeometryList g = {Arc(ElementKind::ArcCW, {0, 0, 0}, {10, 0, 0}, {5, 0, 0}),
                      Arc(ElementKind::ArcCCW, {10, 0, 0}, {0, 0, 0}, {5, 0, 0}),
                      Arc(ElementKind::ArcCCW, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}), Line(1, 1, 2, 2)};
    EXPECT_EQ(WriteCharLine(79, g, 10), "NCHR_4F 10.000; S0,0 AC10,0 5,0 AW0,0 5,0 AW1,1 1,0 L2,2");
}

TEST(WriteCharLine, FirstElementAlwaysStartsWithAMove) {
    // Also from (-99, -99) and from (0, 0), where a reader's current point starts.
    EXPECT_EQ(WriteCharLine(32, {Line(-99, -99, 0, 0)}, 1), "NCHR_20 1.000; S-99,-99 L0,0");
    EXPECT_EQ(WriteCharLine(32, {Line(0, 0, 1, 0)}, 1), "NCHR_20 1.000; S0,0 L1,0");
}

TEST(WriteCharLine, RefusesWhatCannotBeWritten) {
    // Codes must fit the two hex digits, 0 through 255.
    EXPECT_THROW(WriteCharLine(256, {}, 1), std::invalid_argument);
    EXPECT_THROW(WriteCharLine(-1, {}, 1), std::invalid_argument);
    GeometryList g = {Line(0, 0, std::numeric_limits<double>::quiet_NaN(), 1)};
    EXPECT_THROW(WriteCharLine(65, g, 1), std::domain_error);
    EXPECT_THROW(WriteCharLine(65, {}, INFINITY), std::domain_error);
}

TEST(WriteCharLine, ReadBackGivesTheSameLinesAndArcsToFourDecimals) {
    GeometryList g = {Line(0.5, 0, 3.14159, 20.99999),
                      Arc(ElementKind::ArcCW, {3.14159, 20.99999, 0}, {7, 14, 0}, {5.5, 17.25, 0}),
                      Arc(ElementKind::ArcCCW, {7, 14, 0}, {-2.00004, -1, 0}, {0, 0, 0}),
                      Line(10, 10, 12.123449, 10)};
    // substr(7) drops "NCHR_C8" (code 200), leaving the width and strokes that ParseCharDefinition
    // reads.
    ParsedGlyph back = ParseCharDefinition(WriteCharLine(200, g, 12.5).substr(7));
    ASSERT_EQ(back.Error, "");
    // The width is written as "12.500" and reads back as 12.
    EXPECT_EQ(back.Width, 12); // a half goes to the even width
    ASSERT_EQ(back.Elements.size(), g.size());
    for (std::size_t i = 0; i < g.size(); ++i) {
        const GeoElement& a = g[i];
        const GeoElement& b = back.Elements[i];
        EXPECT_EQ(b.Kind, a.Kind) << i;
        for (auto [p, q] : {std::pair{a.StartPt, b.StartPt}, std::pair{a.EndPt, b.EndPt}}) {
            EXPECT_NEAR(p.X, q.X, 0.00005) << i;
            EXPECT_NEAR(p.Y, q.Y, 0.00005) << i;
        }
        if (IsArc(a)) {
            EXPECT_NEAR(a.CenterPt.X, b.CenterPt.X, 0.00005) << i;
            EXPECT_NEAR(a.CenterPt.Y, b.CenterPt.Y, 0.00005) << i;
        }
    }
}

} // namespace
} // namespace vexo
