// Character definitions read into geometry: both definition forms, the scanner's separator rules,
// width rounding, errors and the parse cache.
#include "core/fonts/char_geometry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/app_info.h"
#include "core/fonts/char_writer.h"
#include "core/layout/work_transforms.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

GeoElement Line(ElementKind kind, double x1, double y1, double x2, double y2, Point3 center = {}) {
    return {kind, {x1, y1, 0}, {x2, y2, 0}, center};
}

// Draws the character `code` of a font whose only definition is `definition`, at height 21.
CharShape DrawDefinition(const std::string& definition, RecordingMessageSink& messages,
                         double height = 21) {
    StrokeFont font;
    font.Definitions['A'] = definition;
    CharShape shape;
    CharToGeometry(font, "A", height, shape, messages);
    return shape;
}

TEST(CharToGeometryTest, WorkedExampleInBothFormsFromAFile) {
    test::TempDir dir;
    const std::string path = dir.Write("two.chr", "NCHR_41 16.000; S0,0 L8,21 L16,0; S3,7 L13,7\r\n"
                                                  "CHR_42 16 0,0,8,21,16,0;3,7,13,7\r\n");
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, path).Ok());
    RecordingMessageSink messages;
    GlyphCache cache;
    CharShape shape;

    CharToGeometry(font, cache, "AB", 21, shape, messages);
    EXPECT_EQ(shape.CharAdvance, 16);
    EXPECT_EQ(shape.CharGeometry, (GeometryList{Line(ElementKind::Line, 0, 0, 8, 21),
                                                Line(ElementKind::Line, 8, 21, 16, 0),
                                                Line(ElementKind::Line, 3, 7, 13, 7)}));

    CharToGeometry(font, cache, "B", 10.5, shape, messages);
    EXPECT_EQ(shape.CharAdvance, 8);
    EXPECT_EQ(shape.CharGeometry, (GeometryList{Line(ElementKind::Line, 0, 0, 4, 10.5),
                                                Line(ElementKind::Line, 4, 10.5, 8, 0),
                                                Line(ElementKind::Line, 1.5, 3.5, 6.5, 3.5)}));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(CharToGeometryTest, ReadsBackWhatTheWriterWrote) {
    const GeometryList written{Line(ElementKind::Line, 0, 0, 8, 21),
                               Line(ElementKind::Line, 8, 21, 16, 0), // continues: no "S"
                               Line(ElementKind::ArcCW, 3, 7, 13, 7, {8, 7, 0}), // jumps: "; S"
                               Line(ElementKind::ArcCCW, 13, 7, 2.5, -0.123456, {7.75, 3.5, 0}),
                               Line(ElementKind::Line, -1.25, 0.5, 0.00004, 3)};
    test::TempDir dir;
    const std::string path = dir.Write("written.chr", WriteCharLine(0xE9, written, 17) + "\r\n");
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, path).Ok());
    RecordingMessageSink messages;
    CharShape shape;
    CharToGeometry(font, "\xE9", 21, shape, messages);

    EXPECT_TRUE(messages.Messages.empty());
    EXPECT_EQ(shape.CharAdvance, 17);
    ASSERT_EQ(shape.CharGeometry.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const GeoElement& in = written[i];
        const GeoElement& out = shape.CharGeometry[i];
        EXPECT_EQ(out.Kind, in.Kind) << i;
        EXPECT_NEAR(out.StartPt.X, in.StartPt.X, 5e-5) << i;
        EXPECT_NEAR(out.StartPt.Y, in.StartPt.Y, 5e-5) << i;
        EXPECT_NEAR(out.EndPt.X, in.EndPt.X, 5e-5) << i;
        EXPECT_NEAR(out.EndPt.Y, in.EndPt.Y, 5e-5) << i;
        if (IsArc(in)) {
            EXPECT_NEAR(out.CenterPt.X, in.CenterPt.X, 5e-5) << i;
            EXPECT_NEAR(out.CenterPt.Y, in.CenterPt.Y, 5e-5) << i;
        }
    }
}

TEST(AppendPlacedCharTest, SameValuesAsReadingThenPlacingEveryShippedCharacter) {
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, test::BuildProgramFolder() + "/default.chr").Ok());
    font.Definitions['~'] = "7 S0.5,1 AC3.25,1 1.875,1 L2,2"; // an arc as well
    GlyphCache cache;
    RecordingMessageSink messages;
    const Point3 origin{12.345, -6.789, 0};
    for (int code = 0; code < 256; ++code) {
        const std::string ch(1, static_cast<char>(code));
        CharShape read;
        CharToGeometry(font, cache, ch, 7.3, read, messages);
        PlaceChar(read.CharGeometry, origin, 0);
        GeometryList appended{{}};
        double advance = -1;
        AppendPlacedChar(font, cache, ch, 7.3, origin, appended, advance, messages);
        EXPECT_EQ(advance, read.CharAdvance) << code;
        read.CharGeometry.insert(read.CharGeometry.begin(), GeoElement{});
        EXPECT_EQ(appended, read.CharGeometry) << code;
    }
    EXPECT_TRUE(messages.Messages.empty());
}

struct WidthCase {
    const char* Definition;
    double Advance; // at height 21
};
class CharWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(CharWidthTest, WidthIsRoundedHalfToEven) {
    RecordingMessageSink messages;
    EXPECT_EQ(DrawDefinition(GetParam().Definition, messages).CharAdvance, GetParam().Advance);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CharWidthTest,
    testing::Values(WidthCase{"12.5 0,0,1,1", 12}, // a half goes to the even number
                    WidthCase{"13.5 0,0,1,1", 14},
                    WidthCase{"12.6 S0,0 L1,1", 13}, // stroke form rounds alike
                    WidthCase{"  -2.5 0,0,1,1", -2}, // leading blanks skipped
                    WidthCase{"w=7 0,0,1,1", 7},     // letters separate numbers
                    WidthCase{"3-4 0,0,1,1", 3},     // a collected "3-4" reads as 3
                    WidthCase{"x", 0}));             // no number at all reads 0

struct FormCase {
    const char* Definition;
    GeometryList Expected; // at height 21 (font units)
};
class CharFormTest : public testing::TestWithParam<FormCase> {};

TEST_P(CharFormTest, Elements) {
    RecordingMessageSink messages;
    EXPECT_EQ(DrawDefinition(GetParam().Definition, messages).CharGeometry, GetParam().Expected);
    EXPECT_TRUE(messages.Messages.empty());
}

const Point3 C10{1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    CoordinateList, CharFormTest,
    testing::Values(
        // ";" touching a number ends the run.
        FormCase{"9 0,0,1,1;2,2,3,3",
                 {Line(ElementKind::Line, 0, 0, 1, 1), Line(ElementKind::Line, 2, 2, 3, 3)}},
        // A blank before ";" keeps the run going: the next pair continues it.
        FormCase{"9 0,0,1,1 ;2,2,3,3",
                 {Line(ElementKind::Line, 0, 0, 1, 1), Line(ElementKind::Line, 1, 1, 2, 2),
                  Line(ElementKind::Line, 2, 2, 3, 3)}},
        // Blanks after a final ";" start a run of four missing numbers: a line (0,0)-(0,0).
        FormCase{"9 0,0,1,1; ",
                 {Line(ElementKind::Line, 0, 0, 1, 1), Line(ElementKind::Line, 0, 0, 0, 0)}},
        // A final ";" or one trailing blank adds nothing.
        FormCase{"9 0,0,1,1;", {Line(ElementKind::Line, 0, 0, 1, 1)}},
        FormCase{"9 0,0,1,1 ", {Line(ElementKind::Line, 0, 0, 1, 1)}},
        // Only a width.
        FormCase{"9", {}}));

INSTANTIATE_TEST_SUITE_P(
    StrokeCommands, CharFormTest,
    testing::Values(
        // An "L" touching the numbers of an "L" is skipped with its numbers.
        FormCase{"9 S0,0 L1,1L2,2 L3,3",
                 {Line(ElementKind::Line, 0, 0, 1, 1), Line(ElementKind::Line, 1, 1, 3, 3)}},
        // ... but one touching the numbers of an "S" is recognised; blanks around are trimmed.
        FormCase{"  9 S4,4L5,5  ", {Line(ElementKind::Line, 4, 4, 5, 5)}},
        // Arcs: "AC" clockwise, "AW" counter-clockwise; later elements carry the last centre.
        FormCase{"9 S0,0 AC2,0 1,0 L3,3 AW5,3 4,3",
                 {Line(ElementKind::ArcCW, 0, 0, 2, 0, C10),
                  Line(ElementKind::Line, 2, 0, 3, 3, C10),
                  Line(ElementKind::ArcCCW, 3, 3, 5, 3, {4, 3, 0})}},
        // The current point starts at the origin; ";" only separates.
        FormCase{"9; L2,0; S5,5", {Line(ElementKind::Line, 0, 0, 2, 0)}},
        // Lower-case letters are no commands, but the upper-case "S" still selects the form.
        FormCase{"9 S1,1 l2,2", {}}));

TEST(CharToGeometryTest, EmptyZeroAndUndefinedCharacters) {
    StrokeFont font;
    font.Definitions[0] = "9 0,0,1,1";
    font.Definitions[0x80] = "6 S0,0 L1,0"; // the euro sign in Windows-1252
    RecordingMessageSink messages;
    CharShape shape;
    shape.CharGeometry.push_back({});
    shape.CharAdvance = 5;

    CharToGeometry(font, "", 21, shape, messages); // nothing to draw: advance kept
    EXPECT_TRUE(shape.CharGeometry.empty());
    EXPECT_EQ(shape.CharAdvance, 5);

    CharToGeometry(font, std::string(1, '\0'), 21, shape, messages); // code 0 draws nothing
    EXPECT_TRUE(shape.CharGeometry.empty());
    EXPECT_EQ(shape.CharAdvance, 0);

    shape.CharAdvance = 5;
    CharToGeometry(font, " ", 21, shape, messages); // undefined, also the space
    EXPECT_TRUE(shape.CharGeometry.empty());
    EXPECT_EQ(shape.CharAdvance, 0);

    CharToGeometry(font, "\x80", 42, shape, messages);
    EXPECT_EQ(shape.CharAdvance, 12);
    EXPECT_EQ(shape.CharGeometry, (GeometryList{Line(ElementKind::Line, 0, 0, 2, 0)}));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST(CharToGeometryTest, ReadingErrorIsReportedAndKeepsWhatWasRead) {
    RecordingMessageSink messages;
    // A width too large for the width field: no advance, nothing drawn.
    CharShape shape = DrawDefinition("99999 0,0,1,1", messages);
    EXPECT_EQ(shape.CharAdvance, 0);
    EXPECT_TRUE(shape.CharGeometry.empty());
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Title, AppTitle());
    EXPECT_EQ(messages.Messages[0].Text, "Error in CharToGeometry \r\nOverflow");

    // A number that overflows a double after one complete line: the line and advance stay.
    messages.Messages.clear();
    shape = DrawDefinition("8 S0,0 L1,1 L2," + std::string(400, '9'), messages);
    EXPECT_EQ(shape.CharAdvance, 8);
    EXPECT_EQ(shape.CharGeometry, (GeometryList{Line(ElementKind::Line, 0, 0, 1, 1)}));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text, "Error in CharToGeometry \r\nOverflow");
}

TEST(GlyphCacheTest, FollowsDefinitionChangesAndReportsErrorsEachTime) {
    StrokeFont font;
    font.Definitions['A'] = "4 0,0,1,1";
    GlyphCache cache;
    RecordingMessageSink messages;
    CharShape shape;
    CharToGeometry(font, cache, "A", 21, shape, messages);
    EXPECT_EQ(shape.CharAdvance, 4);

    font.Definitions['A'] = "6 99999";
    CharToGeometry(font, cache, "A", 21, shape, messages);
    CharToGeometry(font, cache, "A", 21, shape, messages);
    EXPECT_EQ(shape.CharAdvance, 6);
    EXPECT_EQ(messages.Messages.size(), 0u); // 99999 as a coordinate is fine

    font.Definitions['A'] = "70000";
    CharToGeometry(font, cache, "A", 21, shape, messages);
    CharToGeometry(font, cache, "A", 21, shape, messages);
    EXPECT_EQ(shape.CharAdvance, 0);
    EXPECT_EQ(messages.Messages.size(), 2u);
}

} // namespace
} // namespace vexo
