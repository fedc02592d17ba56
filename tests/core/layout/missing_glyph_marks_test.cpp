// The boxes the layout marks where characters the font lacks stand: placed exactly as the strokes
// are by every transform of the layout, and never part of the strokes themselves.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/common/messages.h"
#include "core/layout/text_layout.h"

namespace vexo {
namespace {

constexpr double Tol = 1e-9;

// "A" a caret of width 10; "|" a stroke up from the character's origin. Code 0x80 is undefined.
StrokeFont MarkFont() {
    StrokeFont font;
    font.Definitions['A'] = "10 S0,0 L5,21 L10,0";
    font.Definitions['|'] = "4 S0,0 L0,21";
    return font;
}

Point3 BottomMiddle(const GeometryList& marks) {
    const GeoElement& bottom = marks.at(0); // the box's first side runs along the baseline
    return {(bottom.StartPt.X + bottom.EndPt.X) / 2, (bottom.StartPt.Y + bottom.EndPt.Y) / 2, 0};
}

struct StraightCase {
    const char* Name;
    std::string Text; // "?" stands for the missing character, right before a "|"
    std::int32_t Align = 3;
    double Angle = 0;
    TextMirror Mirror = TextMirror::None;
    std::int32_t Scaling = 50;
    std::int32_t Spacing = 50;
};

void PrintTo(const StraightCase& c, std::ostream* os) {
    *os << c.Name;
}

class MissingGlyphMarks : public testing::TestWithParam<StraightCase> {};

// A lacking character takes no room, so the "|" after it starts where it stands: the box's bottom
// middle is that stroke's first point, however the text is aligned, turned, mirrored or scaled.
TEST_P(MissingGlyphMarks, SitOnTheBaselineWhereTheCharacterWouldStand) {
    const StraightCase& c = GetParam();
    StrokeFont font = MarkFont();
    NullMessageSink quiet;
    TextLayout layout(font, quiet);
    TextObject obj;
    obj.Text = c.Text;
    obj.Text.replace(obj.Text.find('?'), 1, "\x80");
    obj.Height = 4;
    obj.XLocation = 3;
    obj.YLocation = -2;
    obj.Align = c.Align;
    obj.Angle = c.Angle;
    obj.Mirror = c.Mirror;
    obj.Scaling = c.Scaling;
    obj.Spacing = c.Spacing;
    ASSERT_TRUE(RebuildElements(layout, obj));

    ASSERT_EQ(obj.MissingGlyphMarks.size(), 4u);
    // Each "A" before it has two strokes, then comes the "|".
    const auto before = std::count(c.Text.begin(), c.Text.begin() + c.Text.find('?'), 'A');
    const Point3 stroke = obj.Elements.at(static_cast<std::size_t>(2 * before)).StartPt;
    const Point3 mark = BottomMiddle(obj.MissingGlyphMarks);
    EXPECT_NEAR(mark.X, stroke.X, Tol);
    EXPECT_NEAR(mark.Y, stroke.Y, Tol);

    // The strokes are those of the text without the lacking character.
    TextObject without = obj;
    without.Text.erase(without.Text.find('\x80'), 1);
    ASSERT_TRUE(RebuildElements(layout, without));
    EXPECT_EQ(obj.Elements, without.Elements);
    EXPECT_TRUE(without.MissingGlyphMarks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MissingGlyphMarks,
    testing::Values(StraightCase{"Plain", "A?|A"}, StraightCase{"CentredAndTurned", "A?|A", 5, 30},
                    StraightCase{"MirroredLeftRightScaledAndSpaced", "A?|A", 9, -20, TextMirror::X,
                                 70, 80},
                    StraightCase{"MirroredUpDown", "A?|A", 1, 0, TextMirror::Y},
                    // Lines are aligned as a block, after the up-down mirror of the block.
                    StraightCase{"SecondLineOfABlock", "AA\r\nA?|A", 5, 45, TextMirror::Y},
                    StraightCase{"LastLineOfARightAlignedBlock", "A\r\nA?|", 8, 10}),
    [](const testing::TestParamInfo<StraightCase>& row) { return row.param.Name; });

// Around a circle the box stands on the circle the character origins run on, between its
// neighbours, in either sense and mirrored.
TEST(MissingGlyphMarksOnArc, StandOnTheBaselineCircle) {
    for (const Flag16 ccw : {FlagOn, FlagOff}) {
        for (const TextMirror mirror : {TextMirror::None, TextMirror::X}) {
            StrokeFont font = MarkFont();
            NullMessageSink quiet;
            TextLayout layout(font, quiet);
            TextObject obj;
            obj.Text = "AA\x80"
                       "AA";
            obj.Height = 2;
            obj.OnArc = FlagOn;
            obj.ArcCCW = ccw;
            obj.Radius = 20;
            obj.XLocation = 5;
            obj.YLocation = 7;
            obj.Mirror = mirror;
            ASSERT_TRUE(RebuildElements(layout, obj));
            ASSERT_EQ(obj.MissingGlyphMarks.size(), 4u);
            const Point3 mark = BottomMiddle(obj.MissingGlyphMarks);
            EXPECT_NEAR(std::hypot(mark.X - 5, mark.Y - 7), 20, 1e-9);
            // Between the second "A" (strokes 2, 3) and the third (4, 5): nearer to the left foot
            // of the one and the right foot of the other than those are to each other.
            const Point3 second = obj.Elements.at(2).StartPt;
            const Point3 third = obj.Elements.at(5).EndPt;
            const double apart = std::hypot(second.X - third.X, second.Y - third.Y);
            EXPECT_LT(std::hypot(mark.X - second.X, mark.Y - second.Y), apart);
            EXPECT_LT(std::hypot(mark.X - third.X, mark.Y - third.Y), apart);
        }
    }
}

} // namespace
} // namespace vexo
