// Text layout: straight and arc text, alignment, mirrors, width scaling, multi-line blocks, the
// busy flag and progress, font loading and error reports.
#include "core/layout/text_layout.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/app_info.h"
#include "core/geometry/geometry_ops.h"
#include "core/layout/work_transforms.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

constexpr double Tol = 1e-9;

// A small font in font units (21 = the text height): "A" a caret of width 10 filling its box,
// "I" a vertical stroke in a box of width 4, "C" a counter-clockwise half circle of width 12.
class LayoutTest : public testing::Test {
protected:
    LayoutTest() : layout(font, messages) {
        font.Definitions['A'] = "10 S0,0 L5,21 L10,0";
        font.Definitions['I'] = "4 S2,0 L2,21";
        font.Definitions['C'] = "12 S12,10.5 AW0,10.5 6,10.5";
    }

    static TextObject Object(std::string text, double height = 21) {
        TextObject obj;
        obj.Text = std::move(text);
        obj.Height = height;
        return obj;
    }

    // Arc text about the origin; counter-clockwise unless clockwise is asked for.
    static TextObject ArcObject(std::string text, double radius, Flag16 ccw = FlagOn) {
        TextObject obj = Object(std::move(text));
        obj.OnArc = FlagOn;
        obj.ArcCCW = ccw;
        obj.Radius = radius;
        return obj;
    }

    GeometryList Layout(const TextObject& obj) {
        EXPECT_TRUE(layout.BuildTextGeometry(obj));
        return layout.WorkGeometry();
    }

    StrokeFont font;
    RecordingMessageSink messages;
    TextLayout layout;
};

void ExpectPoint(const Point3& actual, double x, double y) {
    EXPECT_NEAR(actual.X, x, Tol);
    EXPECT_NEAR(actual.Y, y, Tol);
}

void ExpectExtents(const GeometryList& work, double minX, double minY, double maxX, double maxY) {
    Point3 min;
    Point3 max;
    GeometryExtents(work, min, max);
    ExpectPoint(min, minX, minY);
    ExpectPoint(max, maxX, maxY);
}

TEST_F(LayoutTest, CharactersFollowBySpacedAdvances) {
    TextObject obj = Object("AA");
    obj.XLocation = 10;
    obj.YLocation = 5;
    const GeometryList work = Layout(obj);
    ASSERT_EQ(work.size(), 4u);
    ExpectPoint(work[0].StartPt, 10, 5);
    ExpectPoint(work[2].StartPt, 10 + 1.00000009 * 10, 5);
    EXPECT_EQ(work[0].Kind, ElementKind::Line);
    EXPECT_TRUE(messages.Messages.empty());
}

struct AlignCase {
    std::int32_t Align;
    double Dx, Dy; // offset of the box's lower left corner from the insertion point
};
class StraightAlignTest : public LayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(StraightAlignTest, PlacesTheBoxOnTheInsertionPoint) {
    TextObject obj = Object("A", 2.1); // box 1 wide and 2.1 high
    obj.Align = GetParam().Align;
    obj.XLocation = 100;
    obj.YLocation = 50;
    const GeometryList work = Layout(obj);
    const double x = 100 + GetParam().Dx;
    const double y = 50 + GetParam().Dy;
    ExpectExtents(work, x, y, x + 1, y + 2.1);
}

INSTANTIATE_TEST_SUITE_P(NineCodesAndOthers, StraightAlignTest,
                         testing::Values(AlignCase{1, 0, -2.1}, AlignCase{2, 0, -1.05},
                                         AlignCase{3, 0, 0}, AlignCase{4, -0.5, -2.1},
                                         AlignCase{5, -0.5, -1.05}, AlignCase{6, -0.5, 0},
                                         AlignCase{7, -1, -2.1}, AlignCase{8, -1, -1.05},
                                         AlignCase{9, -1, 0},
                                         AlignCase{0, 0, 0},    // outside 1-9: bottom left
                                         AlignCase{12, 0, 0})); // likewise

TEST_F(LayoutTest, CentreAlignmentUsesTheFullLastAdvanceButNoSpacingAfterIt) {
    TextObject obj = Object("AI");
    obj.Align = 5;
    obj.Spacing = 100; // factor about 1.9: the box is about 1.9 * 10 + 4 = 23 wide
    const GeometryList work = Layout(obj);
    const double m = 100 / 55.55555 + 0.1;
    const double w = m * 10 + 4;
    ExpectPoint(work[0].StartPt, -w / 2, -10.5);
    ExpectPoint(work[2].StartPt, m * 10 + 2 - w / 2, -10.5);
}

TEST_F(LayoutTest, MirrorsStayInTheBoxAndSwapArcs) {
    const TextObject plainObj = Object("CA");
    const GeometryList plain = Layout(plainObj);
    const double w = 1.00000009 * 12 + 10;
    TextObject obj = plainObj;
    obj.Mirror = TextMirror::X;
    const GeometryList mirrorX = Layout(obj);
    obj.Mirror = TextMirror::Y;
    const GeometryList mirrorY = Layout(obj);

    ASSERT_EQ(plain.size(), 3u);
    ASSERT_EQ(mirrorX.size(), 3u);
    ASSERT_EQ(mirrorY.size(), 3u);
    EXPECT_EQ(plain[0].Kind, ElementKind::ArcCCW);
    EXPECT_EQ(mirrorX[0].Kind, ElementKind::ArcCW);
    EXPECT_EQ(mirrorY[0].Kind, ElementKind::ArcCW);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        ExpectPoint(mirrorX[i].StartPt, w - plain[i].StartPt.X, plain[i].StartPt.Y);
        ExpectPoint(mirrorX[i].EndPt, w - plain[i].EndPt.X, plain[i].EndPt.Y);
        ExpectPoint(mirrorY[i].StartPt, plain[i].StartPt.X, 21 - plain[i].StartPt.Y);
        ExpectPoint(mirrorY[i].EndPt, plain[i].EndPt.X, 21 - plain[i].EndPt.Y);
    }
    ExpectPoint(mirrorX[0].CenterPt, w - 6, 10.5);
    ExpectPoint(mirrorY[0].CenterPt, 6, 10.5);
}

TEST_F(LayoutTest, ScalingOtherThanFiftyTurnsArcsIntoSegments) {
    TextObject obj = Object("CI");
    obj.Scaling = 70; // factor 1.4
    const GeometryList work = Layout(obj);
    ASSERT_GT(work.size(), 10u);
    for (const GeoElement& e : work) {
        EXPECT_TRUE(IsLine(e));
    }
    ExpectPoint(work.back().StartPt, 1.4 * (1.00000009 * 12 + 2), 0);
    ExpectPoint(work.front().StartPt, 1.4 * 12, 10.5);

    obj.Scaling = 50;
    EXPECT_EQ(Layout(obj).front().Kind, ElementKind::ArcCCW);
}

TEST_F(LayoutTest, AngleTurnsAboutTheInsertionPoint) {
    TextObject obj = Object("A");
    obj.XLocation = 10;
    obj.YLocation = 5;
    obj.Angle = 90;
    const GeometryList work = Layout(obj);
    ExpectPoint(work[0].StartPt, 10, 5);
    ExpectPoint(work[0].EndPt, 10 - 21, 5 + 5); // reads upwards
    ExpectPoint(work[1].EndPt, 10, 15);
}

TEST_F(LayoutTest, LinesStackBelowAndTheBlockIsAligned) {
    TextObject obj = Object("A\r\nI", 2);
    obj.Align = 1; // no block step: the second line lies 1.5 heights below the first
    GeometryList work = Layout(obj);
    ASSERT_EQ(work.size(), 3u);
    EXPECT_NEAR(work[0].StartPt.Y - work[2].StartPt.Y, 3, Tol);

    obj.Align = 3; // bottom: the block's lowest point goes to YLocation
    obj.YLocation = 7;
    work = Layout(obj);
    ExpectPoint(work[2].StartPt, 2.0 / 21 * 2, 7);
    ExpectPoint(work[0].StartPt, 0, 10);

    obj.Angle = 90; // perpendicular to the text direction: the next line lies to the right
    obj.Align = 1;
    obj.YLocation = 0;
    work = Layout(obj);
    ExpectPoint(work[0].StartPt, 2, 0);
    ExpectPoint(work[2].StartPt, 5, 2.0 / 21 * 2);
}

TEST_F(LayoutTest, BlockAlignmentCentresTheMeasuredBlock) {
    TextObject obj = Object("A\r\n\r\nA", 2); // the empty line keeps its place
    obj.Align = 5;
    obj.XLocation = 1;
    obj.YLocation = 1;
    const GeometryList work = Layout(obj);
    ASSERT_EQ(work.size(), 4u);
    // Each line centres itself first; the block spans 2 + 2 * 3 = 8 units and is centred again.
    ExpectExtents(work, 1 - 10.0 / 21, -3, 1 + 10.0 / 21, 5);
}

TEST_F(LayoutTest, MultiLineMirrorYUsesTheExtentsFromBeforeTheMirror) {
    TextObject obj = Object("A\r\nI", 2);
    obj.Mirror = TextMirror::Y;
    const GeometryList work = Layout(obj);
    // Laid out: "A" over [0, 2], "I" over [-3, -1]. Mirrored about y = 0, then raised by the
    // pre-mirror lowest point: "A" over [1, 3], "I" over [4, 6].
    ExpectExtents({work[0], work[1]}, 0, 1, 20.0 / 21, 3);
    ExpectExtents({work[2]}, 4.0 / 21, 4, 4.0 / 21, 6);
}

TEST_F(LayoutTest, ArcTextOfOneCharacterCentredOnTheCircle) {
    TextObject obj = ArcObject("I", 30);
    obj.Align = 5;
    obj.XLocation = 100;
    obj.YLocation = 50;
    const GeometryList work = Layout(obj);
    ASSERT_EQ(work.size(), 1u);
    // Baseline on the circle of radius 30 + 10.5 at angle 0, top toward the centre.
    ExpectPoint(work[0].StartPt, 140.5, 50);
    ExpectPoint(work[0].EndPt, 119.5, 50);

    obj.ArcCCW = FlagOff; // clockwise: top away from the centre, baseline at radius 30 - 10.5
    const GeometryList clockwise = Layout(obj);
    ExpectPoint(clockwise[0].StartPt, 119.5, 50);
    ExpectPoint(clockwise[0].EndPt, 140.5, 50);
}

TEST_F(LayoutTest, ArcTextColumnsTurnByTheSpacedAngles) {
    TextObject obj = ArcObject("II", 100);
    obj.Align = 3;
    const GeometryList left = Layout(obj);
    obj.Align = 9;
    const GeometryList right = Layout(obj);
    // The right column turns back by the second character's spaced advance angle.
    GeometryList turned = right;
    RotateWork(turned, {}, TriangleAngle(100, 100, 1.00000009 * 4) / DegToRad);
    ASSERT_EQ(turned.size(), left.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        ExpectPoint(turned[i].StartPt, left[i].StartPt.X, left[i].StartPt.Y);
        ExpectPoint(turned[i].EndPt, left[i].EndPt.X, left[i].EndPt.Y);
    }
    // Characters run counter-clockwise from angle 0: the second lies above the X axis.
    EXPECT_GT(left[1].StartPt.Y, 3);
}

TEST_F(LayoutTest, CharacterWiderThanTheDiameterAddsNoAngle) {
    TextObject obj = ArcObject("AA", 1); // advance 10 > diameter 2
    obj.Align = 3;
    const GeometryList left = Layout(obj);
    obj.Align = 9;
    EXPECT_EQ(Layout(obj), left); // no total angle to turn back by
    // The second character's middle sits at the angle of the first one's origin (1, -5).
    const double v = VectorAngle(1, -5) / DegToRad;
    const Point3 origin{std::cos(v * DegToRad) + 5 * std::cos((v - 90) * DegToRad),
                        std::sin(v * DegToRad) + 5 * std::sin((v - 90) * DegToRad), 0};
    ExpectPoint(left[2].StartPt, origin.X, origin.Y);
}

TEST_F(LayoutTest, ArcWidthScalingOnlyOnClockwiseText) {
    TextObject obj = ArcObject("C", 40, FlagOff);
    obj.Scaling = 70;
    for (const GeoElement& e : Layout(obj)) {
        EXPECT_EQ(e.Kind, ElementKind::Line);
    }
    obj.ArcCCW = FlagOn; // counter-clockwise arc text ignores the width scaling
    const GeometryList scaled = Layout(obj);
    obj.Scaling = 50;
    EXPECT_EQ(Layout(obj), scaled);
}

TEST_F(LayoutTest, ArcLinesGoOutwardCounterClockwiseAndInwardClockwise) {
    TextObject obj = ArcObject("I\r\nI", 50);
    GeometryList work = Layout(obj);
    ASSERT_EQ(work.size(), 2u);
    ExpectPoint(work[0].StartPt, 50, 0);
    ExpectPoint(work[1].StartPt, 50 + 1.5 * 21, 0);

    obj.ArcCCW = FlagOff;
    work = Layout(obj);
    ExpectPoint(work[0].StartPt, 50, 0);
    ExpectPoint(work[1].StartPt, 50 - 1.5 * 21, 0);
}

// Answers each report through a callback.
class CallbackProgress final : public Progress {
public:
    explicit CallbackProgress(std::function<bool(std::uint64_t, std::uint64_t)> answer)
        : answer_(std::move(answer)) {}
    bool Report(std::uint64_t done, std::uint64_t total) override { return answer_(done, total); }

private:
    std::function<bool(std::uint64_t, std::uint64_t)> answer_;
};

TEST_F(LayoutTest, BlockReportsEachLineAndStopsWhenTheAnswerIsNo) {
    const TextObject obj = Object("A\r\nI\r\nA");
    std::vector<std::uint64_t> reports;
    CallbackProgress watch([&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, 7u);
        reports.push_back(done);
        EXPECT_TRUE(layout.LayoutBusy());
        const GeometryList before = layout.WorkGeometry();
        EXPECT_FALSE(layout.BuildTextGeometry(Object("I"))); // no second layout meanwhile
        EXPECT_EQ(layout.WorkGeometry(), before);
        return true;
    });
    ASSERT_TRUE(layout.BuildTextGeometry(obj, watch));
    EXPECT_EQ(layout.WorkGeometry().size(), 5u);
    EXPECT_EQ(reports, (std::vector<std::uint64_t>{2, 5, 7}));
    EXPECT_FALSE(layout.LayoutBusy());

    // Stopped after the first line: that line is kept, aligned as the block.
    CallbackProgress stop([](std::uint64_t, std::uint64_t) { return false; });
    ASSERT_TRUE(layout.BuildTextGeometry(obj, stop));
    EXPECT_EQ(layout.WorkGeometry().size(), 2u);
    EXPECT_FALSE(layout.LayoutBusy());
}

TEST_F(LayoutTest, ProgressMayReplaceTheObjectBeingLaidOut) {
    std::vector<TextObject> objects{Object("A\r\nI")};
    CallbackProgress replace([&](std::uint64_t, std::uint64_t) {
        objects.assign(50, Object(std::string(100, 'X')));
        return true;
    });
    TextObject& first = objects[0];
    EXPECT_TRUE(layout.BuildTextGeometry(first, replace)); // the reference dangles after a line
    EXPECT_EQ(layout.WorkGeometry().size(), 3u);
}

TEST_F(LayoutTest, RebuildElementsStoresTheResultUnlessBusy) {
    TextObject obj = Object("I");
    EXPECT_TRUE(RebuildElements(layout, obj));
    EXPECT_EQ(obj.Elements, layout.WorkGeometry());
    ASSERT_EQ(obj.Elements.size(), 1u);

    obj.Text = "I\r\nI";
    TextObject other = Object("A");
    CallbackProgress nested([&](std::uint64_t, std::uint64_t) {
        EXPECT_FALSE(RebuildElements(layout, other));
        return true;
    });
    EXPECT_TRUE(RebuildElements(layout, obj, nested));
    EXPECT_TRUE(other.Elements.empty());
}

TEST_F(LayoutTest, LoadsTheObjectsFontOnceAndAMissingFontDrawsNothing) {
    test::TempDir dir;
    const std::string path = dir.Write("one.chr", "NCHR_49 4.000; S0,0 L0,21\r\n");
    TextObject obj = Object("I");
    obj.Font = path;
    ASSERT_EQ(Layout(obj).size(), 1u);
    EXPECT_EQ(font.Path, path);
    ExpectPoint(layout.WorkGeometry()[0].StartPt, 0, 0);

    dir.Write("one.chr", "NCHR_49 4.000; S3,0 L3,21\r\n"); // same path: not read again
    ExpectPoint(Layout(obj)[0].StartPt, 0, 0);

    obj.Font = dir.File("missing.chr");
    EXPECT_TRUE(Layout(obj).empty());
    EXPECT_EQ(font.Path, obj.Font);
}

TEST_F(LayoutTest, CharacterErrorsAreReportedAndLayoutGoesOn) {
    font.Definitions['E'] = "99999 S0,0 L1,1";
    const GeometryList work = Layout(Object("EI"));
    ASSERT_EQ(work.size(), 1u);
    ExpectPoint(work[0].StartPt, 2, 0); // "E" advanced 0
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Title, AppTitle());
    EXPECT_EQ(messages.Messages[0].Text, "Error in CharToGeometry \r\nOverflow");

    // Arc text reads each character once in either sense, so each fault is reported once.
    for (const Flag16 ccw : {FlagOn, FlagOff}) {
        messages.Messages.clear();
        EXPECT_EQ(Layout(ArcObject("IEE", 50, ccw)).size(), 1u);
        EXPECT_EQ(messages.Messages.size(), 2u);
    }
}

TEST_F(LayoutTest, CodeZeroAndUndefinedCharactersTakeNoRoom) {
    const GeometryList work = Layout(Object(std::string("I\0?I", 4)));
    ASSERT_EQ(work.size(), 2u);
    ExpectPoint(work[1].StartPt, 1.00000009 * 4 + 2, 0);
}

} // namespace
} // namespace vexo
