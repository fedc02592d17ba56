/*
 * Checks ParseHersheyFont on Hershey text. Each record has a five-column number and a three-column
 * count of letter pairs, counting the left and right bound pair first. " R" lifts the pen. The
 * advance is the bound span, X is measured from the left bound and Y points up from a baseline at
 * Hershey y = 9. A malformed record stops parsing with a line-numbered error, keeping the glyphs
 * read before it.
 */
#include "core/fonts/hershey_font.h"

#include <gtest/gtest.h>

#include "core/fonts/char_writer.h"

namespace vexo {
namespace {

// The space and the exclamation mark of the Hershey simplex sans serif.
constexpr std::string_view Space = "12345  1JZ";
constexpr std::string_view Exclamation = "12345  9MWRFRT RRYQZR[SZRY";

TEST(ParseHersheyFont, TurnsBoundsIntoAdvanceAndPointsIntoBaselineRelativeStrokes) {
    HersheyFont font =
        ParseHersheyFont(std::string(Space) + "\n" + std::string(Exclamation) + "\n");
    ASSERT_TRUE(font.Stopped.Ok());
    ASSERT_EQ(font.Glyphs.size(), 2u);
    // "JZ" spans -8 to 8, giving an advance of 16.
    EXPECT_EQ(font.Glyphs[0].Advance, 16);
    EXPECT_TRUE(font.Glyphs[0].Strokes.empty());
    // Y up from the baseline (Hershey y = 9), X from the left bound; " R" lifts the pen.
    EXPECT_EQ(WriteCharLine(33, font.Glyphs[1].Strokes, font.Glyphs[1].Advance),
              "NCHR_21 10.000; S5,21 L5,7; S5,2 L4,1 L5,0 L6,1 L5,2");
    for (const GeoElement& e : font.Glyphs[1].Strokes) {
        EXPECT_EQ(e.Kind, ElementKind::Line);
    }
}

TEST(ParseHersheyFont, LongRecordContinuesOnTheNextLines) {
    HersheyFont font = ParseHersheyFont("12345  9MWRFRT \r\nRRYQZ\r\nR[SZRY\r\n\r\n");
    ASSERT_TRUE(font.Stopped.Ok());
    ASSERT_EQ(font.Glyphs.size(), 1u);
    HersheyFont whole = ParseHersheyFont(Exclamation);
    ASSERT_EQ(whole.Glyphs.size(), 1u);
    EXPECT_EQ(font.Glyphs[0].Strokes, whole.Glyphs[0].Strokes);
}

TEST(ParseHersheyFont, DropsSinglePointsAndRepeatedPoints) {
    // A dot on its own ("RR" between pen-ups) and a point given twice draw nothing.
    HersheyFont font = ParseHersheyFont("    1  6JZRR RRRRRSS");
    ASSERT_TRUE(font.Stopped.Ok());
    ASSERT_EQ(font.Glyphs[0].Strokes.size(), 1u);
    EXPECT_EQ(font.Glyphs[0].Strokes[0].StartPt, (Point3{8, 9, 0}));
    EXPECT_EQ(font.Glyphs[0].Strokes[0].EndPt, (Point3{9, 8, 0}));
}

TEST(ParseHersheyFont, MalformedRecordStopsWithAnErrorAndKeepsEarlierGlyphs) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    for (const Case& c : {
             // A count of 3 with two pairs present is cut short, and a count of 1 followed by an
             // extra pair is too long.
             Case{"12345  1JZ\nnot a glyph record\n", "Invalid glyph record in line 2"},
             Case{"12345  0JZ\n", "Invalid glyph record in line 1"},
             Case{"12345  3JZRR", "Glyph record cut short in line 1"},
             Case{"12345  1JZRR\n", "Glyph record too long in line 1"},
             Case{"12345", "Invalid glyph record in line 1"},
         }) {
        HersheyFont font = ParseHersheyFont(c.Text);
        EXPECT_EQ(font.Stopped.Description(), c.Error) << c.Text;
    }
    // The first record, read before the bad line, stays.
    EXPECT_EQ(ParseHersheyFont("12345  1JZ\nbad\n").Glyphs.size(), 1u);
}

} // namespace
} // namespace vexo
