// The DXF reader on small hand-written files: the pair loop, each entity type and its quirks.
#include <cmath>

#include <gtest/gtest.h>

#include "core/dxfimport/dxf_reader.h"
#include "core/geometry/geometry_ops.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

constexpr double Tight = 1e-9;

GeometryList Read(const Pairs& entities, DxfRead& read) {
    ReadDxfText(EntitiesFile(entities), read);
    EXPECT_TRUE(read.Loaded);
    return read.Result.BackgroundDrawing;
}

GeometryList Read(const Pairs& entities) {
    DxfRead read;
    GeometryList list = Read(entities, read);
    EXPECT_TRUE(read.Messages.Messages.empty());
    return list;
}

void ExpectPoint(const Point3& p, double x, double y) {
    EXPECT_NEAR(p.X, x, Tight);
    EXPECT_NEAR(p.Y, y, Tight);
}

const Pairs Line{{0, "LINE"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5"}, {31, "6"}};

TEST(DxfReader, LineBecomesOneExplicitLine) {
    GeometryList list = Read(Line);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (GeoElement{ElementKind::Line, {1, 2, 3}, {4, 5, 6}, {}}));
}

TEST(DxfReader, LineAfterExtrusionXSwapsItsAxes) {
    Pairs pairs{{0, "POINT"}, {10, "0"}, {20, "0"}, {210, "1"}};
    pairs.insert(pairs.end(), Line.begin(), Line.end());
    GeometryList list = Read(pairs);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].StartPt, (Point3{3, 1, 2}));
    EXPECT_EQ(list[2].EndPt, (Point3{6, 4, 5}));
}

TEST(DxfReader, FileWithoutEntitiesSectionGivesNothing) {
    DxfRead read;
    read.Result.BackgroundDrawing = {GeoElement{}};
    ReadDxfText(DxfLines({{0, "SECTION"},
                          {2, "HEADER"},
                          {9, "$ACADVER"},
                          {1, "AC1009"},
                          {0, "LINE"},
                          {10, "1"},
                          {0, "ENDSEC"},
                          {0, "EOF"}}),
                read);
    EXPECT_TRUE(read.Loaded);
    EXPECT_TRUE(read.Result.BackgroundDrawing.empty()); // replaced even though nothing was read
    EXPECT_TRUE(read.Result.TextObjects.empty());
}

TEST(DxfReader, BlankCodeLinesAreSkippedAndKeywordsIgnoreCase) {
    const std::string text = "  0\r\nsection\r\n\r\n   \r\n  2\r\nentities\r\n  0\n line \r\n"
                             "10\r\n1\r\n\r\n11\r\n2\r\n  0\r\nendsec\r\n";
    DxfRead read;
    ReadDxfText(text, read);
    ASSERT_EQ(read.Result.BackgroundDrawing.size(), 1u);
    EXPECT_EQ(read.Result.BackgroundDrawing[0].EndPt, (Point3{2, 0, 0}));
}

TEST(DxfReader, PointBecomesCrossOfTwoShortLines) {
    GeometryList list = Read({{0, "POINT"}, {10, "5"}, {20, "7"}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].StartPt, (Point3{4.9, 7, 0}));
    EXPECT_EQ(list[0].EndPt, (Point3{5.1, 7, 0}));
    EXPECT_EQ(list[1].StartPt, (Point3{5, 6.9, 0}));
    EXPECT_EQ(list[1].EndPt, (Point3{5, 7.1, 0}));
}

TEST(DxfReader, CircleIsOneCounterClockwiseArcFromItsRightmostPoint) {
    GeometryList list = Read({{0, "CIRCLE"}, {10, "1"}, {20, "2"}, {40, "3"}});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (GeoElement{ElementKind::ArcCCW, {4, 2, 0}, {4, 2, 0}, {1, 2, 0}}));
}

TEST(DxfReader, ArcSeenFromBelowIsMirroredAndClockwise) {
    const Pairs arc{{0, "ARC"}, {10, "10"}, {20, "0"}, {40, "2"}, {50, "0"}, {51, "90"}};
    GeometryList normal = Read(arc);
    ASSERT_EQ(normal.size(), 1u);
    EXPECT_EQ(normal[0].Kind, ElementKind::ArcCCW);
    ExpectPoint(normal[0].StartPt, 12, 0);
    ExpectPoint(normal[0].EndPt, 10, 2);

    Pairs below = arc;
    below.insert(below.end(), {{210, "0"}, {220, "0"}, {230, "-1"}});
    GeometryList mirrored = Read(below);
    ASSERT_EQ(mirrored.size(), 1u);
    EXPECT_EQ(mirrored[0].Kind, ElementKind::ArcCW);
    ExpectPoint(mirrored[0].StartPt, -12, 0);
    ExpectPoint(mirrored[0].EndPt, -10, 2);
    ExpectPoint(mirrored[0].CenterPt, -10, 0);
}

TEST(DxfReader, ArcWithoutOwnExtrusionUsesTheOneLeftByTheEntityBefore) {
    GeometryList list = Read({{0, "LINE"},
                              {230, "-1"},
                              {0, "ARC"},
                              {10, "0"},
                              {20, "0"},
                              {40, "1"},
                              {50, "0"},
                              {51, "90"}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Kind, ElementKind::ArcCW);
}

Pairs ClosedSquare(const std::string& lastBulge) {
    return {{0, "LWPOLYLINE"}, {90, "4"},  {70, "1"},  {10, "0"}, {20, "0"},  {10, "10"},
            {20, "0"},         {10, "10"}, {20, "10"}, {10, "0"}, {20, "10"}, {42, lastBulge}};
}

TEST(DxfReader, ClosedLwPolylineClosesWithItsLastBulge) {
    GeometryList lines = Read(ClosedSquare("0"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], (GeoElement{ElementKind::Line, {0, 10, 0}, {0, 0, 0}, {}}));

    GeometryList half = Read(ClosedSquare("1"));
    ASSERT_EQ(half.size(), 4u);
    EXPECT_EQ(half[3].Kind, ElementKind::ArcCCW);
    ExpectPoint(half[3].CenterPt, 0, 5); // a half circle: centre on the chord
    EXPECT_NEAR(ArcSweep(half[3]), M_PI, 1e-9);

    GeometryList more = Read(ClosedSquare("2"));
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[3].Kind, ElementKind::ArcCCW);
    EXPECT_GT(ArcSweep(more[3]), M_PI); // more than a half circle
    // Bulge 2 is tan(sweep / 4).
    EXPECT_NEAR(ArcSweep(more[3]), 4 * std::atan(2.0), 1e-9);
    EXPECT_NEAR(Distance(more[3].CenterPt, more[3].StartPt),
                Distance(more[3].CenterPt, more[3].EndPt), 1e-9);
}

TEST(DxfReader, NegativeBulgeGivesClockwiseArc) {
    GeometryList list =
        Read({{0, "LWPOLYLINE"}, {10, "0"}, {20, "0"}, {42, "-1"}, {10, "2"}, {20, "0"}});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Kind, ElementKind::ArcCW);
    ExpectPoint(list[0].CenterPt, 1, 0);
}

TEST(DxfReader, ClosedPolylineClosesWithLastBulgeAndNextStartsWithout) {
    const Pairs pairs{{0, "POLYLINE"}, {66, "1"},     {70, "1"},    {0, "VERTEX"}, {10, "0"},
                      {20, "0"},       {0, "VERTEX"}, {10, "4"},    {20, "0"},     {0, "VERTEX"},
                      {10, "4"},       {20, "4"},     {42, "1"},    {0, "SEQEND"}, {0, "POLYLINE"},
                      {66, "1"},       {0, "VERTEX"}, {10, "20"},   {20, "0"},     {0, "VERTEX"},
                      {10, "30"},      {20, "0"},     {0, "SEQEND"}};
    GeometryList list = Read(pairs);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (GeoElement{ElementKind::Line, {0, 0, 0}, {4, 0, 0}, {}}));
    EXPECT_EQ(list[1], (GeoElement{ElementKind::Line, {4, 0, 0}, {4, 4, 0}, {}}));
    EXPECT_EQ(list[2].Kind, ElementKind::ArcCCW);
    EXPECT_EQ(list[2].StartPt, (Point3{4, 4, 0}));
    EXPECT_EQ(list[2].EndPt, (Point3{0, 0, 0}));
    ExpectPoint(list[2].CenterPt, 2, 2);
    // The second polyline starts fresh: no line from the first one, no bulge carried over.
    EXPECT_EQ(list[3], (GeoElement{ElementKind::Line, {20, 0, 0}, {30, 0, 0}, {}}));
}

TEST(DxfReader, RepeatedVertexIsSkippedWithItsBulge) {
    GeometryList list = Read({{0, "POLYLINE"},
                              {0, "VERTEX"},
                              {10, "0"},
                              {20, "0"},
                              {0, "VERTEX"},
                              {10, "5"},
                              {20, "0"},
                              {0, "VERTEX"},
                              {10, "5"},
                              {20, "0"},
                              {42, "1"},
                              {0, "VERTEX"},
                              {10, "9"},
                              {20, "0"},
                              {0, "SEQEND"}});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].Kind, ElementKind::Line);
}

TEST(DxfReader, SplineOfFourPointsIsOneCubicSpanOf99Lines) {
    const Pairs spline{{0, "SPLINE"}, {71, "3"}, {73, "4"}, {10, "0"},    {20, "0"}, {10, "1"},
                       {20, "2"},     {10, "3"}, {20, "2"}, {10, "4.25"}, {20, "0"}};
    GeometryList list = Read(spline);
    ASSERT_EQ(list.size(), 99u);
    EXPECT_EQ(list.front().StartPt, (Point3{0, 0, 0}));
    EXPECT_EQ(list.back().EndPt, (Point3{4.25, 0, 0}));
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list[i].StartPt, list[i - 1].EndPt);
    }
    // Halfway along one cubic Bezier span: (P0 + 3 P1 + 3 P2 + P3) / 8.
    const Point3 mid = list[49].EndPt; // point 50 of 100, v = 50/99
    const double t = 50.0 / 99.0;
    const double s = 1 - t;
    EXPECT_NEAR(mid.X, 3 * s * s * t * 1 + 3 * s * t * t * 3 + t * t * t * 4.25, 1e-5);
    EXPECT_NEAR(mid.Y, 3 * s * s * t * 2 + 3 * s * t * t * 2, 1e-5);

    // A degree outside 1-5 counts as cubic.
    for (const char* degree : {"0", "6"}) {
        Pairs other = spline;
        other[1].second = degree;
        EXPECT_EQ(Read(other), list) << "degree " << degree;
    }
}

TEST(DxfReader, SplineWithFitPointsOnlyIsDrawnThroughThem) {
    // As drawing programs save a curve drawn through points: no control points, three fit points.
    const Pairs spline{{0, "SPLINE"}, {71, "3"},  {72, "0"}, {73, "0"},  {74, "3"},
                       {11, "0"},     {21, "0"},  {31, "0"}, {11, "10"}, {21, "5"},
                       {31, "0"},     {11, "20"}, {21, "0"}, {31, "0"}};
    GeometryList list = Read(spline);
    ASSERT_EQ(list.size(), 48u) << "24 lines for each span between two fit points";
    EXPECT_EQ(list.front().StartPt, (Point3{0, 0, 0}));
    EXPECT_EQ(list[23].EndPt, (Point3{10, 5, 0}));
    EXPECT_EQ(list.back().EndPt, (Point3{20, 0, 0}));
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list[i].StartPt, list[i - 1].EndPt);
    }
    // A curve, not the two straight lines through the points: it bulges above them.
    EXPECT_GT(list[11].EndPt.Y, 2.5 + 0.1);
}

TEST(DxfReader, FullEllipseIs121LinesStartingWithAZeroLengthOne) {
    GeometryList list = Read({{0, "ELLIPSE"},
                              {10, "1"},
                              {20, "1"},
                              {11, "2"},
                              {21, "0"},
                              {40, "0.5"},
                              {41, "0"},
                              {42, "6.283185307179586"}});
    ASSERT_EQ(list.size(), 121u);
    EXPECT_EQ(list[0].StartPt, list[0].EndPt);
    ExpectPoint(list[0].StartPt, 3, 1);
    ExpectPoint(list[30].EndPt, 1, 2); // 90 degrees: the minor axis, half the major one
    EXPECT_NEAR(list.back().EndPt.X, 3, 1e-6);
    EXPECT_NEAR(list.back().EndPt.Y, 1, 1e-6);
}

TEST(DxfReader, EllipseArcPassingZeroWrapsInsteadOfCollapsing) {
    // From 270 to 90 degrees: the right half of a circle of radius 1.
    GeometryList list = Read({{0, "ELLIPSE"},
                              {10, "0"},
                              {20, "0"},
                              {11, "1"},
                              {21, "0"},
                              {40, "1"},
                              {41, "4.71238898038469"},
                              {42, "1.5707963267949"}});
    ASSERT_GT(list.size(), 60u);
    for (const GeoElement& e : list) {
        EXPECT_GE(e.EndPt.X, -1e-9);
        EXPECT_NEAR(std::hypot(e.EndPt.X, e.EndPt.Y), 1, 1e-6);
    }
    ExpectPoint(list.back().EndPt, 0, 1);
}

TEST(DxfReader, TextKeepsItsCaseAndDefaultsAndIsLaidOutInTheDefaultFont) {
    DxfRead read;
    Read({{0, "TEXT"},
          {1, "abc Def"},
          {10, "3"},
          {20, "4"},
          {40, "2.5"},
          {50, "30"},
          {0, "TEXT"},
          {1, "mirrored"},
          {10, "7"},
          {20, "1"},
          {210, "0"},
          {220, "0"},
          {230, "-1"}},
         read);
    ASSERT_EQ(read.Result.TextObjects.size(), 2u);
    const TextObject& plain = read.Result.TextObjects[0];
    EXPECT_EQ(plain.Text, "abc Def");
    EXPECT_EQ(plain.Align, 3);
    EXPECT_EQ(plain.Mirror, TextMirror::None);
    EXPECT_EQ(plain.XLocation, 3);
    EXPECT_EQ(plain.YLocation, 4);
    EXPECT_EQ(plain.Height, 2.5);
    EXPECT_EQ(plain.Angle, 30);
    EXPECT_EQ(plain.Spacing, 50);
    EXPECT_EQ(plain.Scaling, 50);
    EXPECT_EQ(plain.vSpacing, 50);
    EXPECT_EQ(plain.Font, "/opt/vexograph/default.chr");
    EXPECT_EQ(plain.Elements.size(), 1u); // the layout ran
    const TextObject& mirrored = read.Result.TextObjects[1];
    EXPECT_EQ(mirrored.Align, 9);
    EXPECT_EQ(mirrored.Mirror, TextMirror::X);
    EXPECT_EQ(mirrored.XLocation, -7);
    EXPECT_EQ(mirrored.Height, 0); // the record's defaults came back after the first TEXT
    EXPECT_TRUE(read.Result.BackgroundDrawing.empty());
}

TEST(DxfReader, TextMirrorFlags) {
    DxfRead read;
    Read({{0, "TEXT"}, {1, "x"}, {71, "2"}, {0, "TEXT"}, {1, "y"}, {71, "4"}}, read);
    ASSERT_EQ(read.Result.TextObjects.size(), 2u);
    EXPECT_EQ(read.Result.TextObjects[0].Mirror, TextMirror::X);
    EXPECT_EQ(read.Result.TextObjects[1].Mirror, TextMirror::Y);
}

TEST(DxfReader, ImportingTwiceReplacesTheBackgroundAndKeepsBothTexts) {
    DxfRead read;
    Read({{0, "TEXT"}, {1, "first"}, {0, "POINT"}}, read);
    ReadDxfText(EntitiesFile({{0, "TEXT"}, {1, "second"}, {0, "CIRCLE"}, {40, "1"}}), read);
    ASSERT_EQ(read.Result.TextObjects.size(), 2u);
    EXPECT_EQ(read.Result.TextObjects[0].Text, "first");
    EXPECT_EQ(read.Result.TextObjects[1].Text, "second");
    ASSERT_EQ(read.Result.BackgroundDrawing.size(), 1u);
    EXPECT_EQ(read.Result.BackgroundDrawing[0].Kind, ElementKind::ArcCCW);
}

TEST(DxfReader, SecondEntitiesSectionDoesNotRepeatTheLastEntityOfTheFirst) {
    DxfRead read;
    ReadDxfText(EntitiesFile({{0, "TEXT"}, {1, "once"}}) + EntitiesFile({{0, "LINE"}, {11, "1"}}),
                read);
    EXPECT_EQ(read.Result.TextObjects.size(), 1u);
    EXPECT_EQ(read.Result.BackgroundDrawing.size(), 1u);
}

TEST(DxfReader, EntityOpenAtEndOfFileIsNotFinished) {
    DxfRead read;
    ReadDxfText(DxfLines({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {0, "LINE"}, {11, "1"}}),
                read);
    EXPECT_EQ(read.Result.BackgroundDrawing.size(), 1u);
}

TEST(DxfReader, MissingPathTouchesNothing) {
    DxfRead read;
    read.Result.BackgroundDrawing = {GeoElement{}};
    TempDir dir;
    DxfImportContext context{read.Messages, "", {}};
    const Status absent = ReadDXFFile(dir.File("absent.dxf"), read.Result, context).ToStatus();
    EXPECT_EQ(absent.Kind(), StatusKind::NotFound);
    EXPECT_EQ(absent.File(), dir.File("absent.dxf"));
    EXPECT_EQ(ReadDXFFile("", read.Result, context).ToStatus().Kind(), StatusKind::NotFound);
    const Status folder = ReadDXFFile(dir.Path(), read.Result, context).ToStatus();
    EXPECT_EQ(folder.Kind(), StatusKind::Input);
    EXPECT_FALSE(folder.Description().empty());
    EXPECT_EQ(read.Result.BackgroundDrawing.size(), 1u);
    EXPECT_TRUE(read.Messages.Messages.empty()); // the caller words the failure
}

TEST(DxfReader, BinaryFirstLineInAnyCase) {
    TempDir dir;
    EXPECT_TRUE(IsBinaryDXF(dir.Write("a.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22))));
    EXPECT_TRUE(IsBinaryDXF(dir.Write("b.dxf", "xxbinaryxx")));
    EXPECT_FALSE(IsBinaryDXF(dir.Write("c.dxf", "  0\r\nBINARY\r\n")));
    EXPECT_FALSE(IsBinaryDXF(dir.File("absent.dxf")));
    EXPECT_FALSE(IsBinaryDXF(""));
}

TEST(DxfReader, ProgressEvery50PairsInBytesOfTheFileSize) {
    Pairs many;
    for (int i = 0; i < 60; ++i) {
        many.insert(many.end(), {{0, "LINE"}, {11, "1"}});
    }
    const std::string text = EntitiesFile(many);
    DxfRead read;
    ReadDxfText(text, read);
    ASSERT_EQ(read.Result.BackgroundDrawing.size(), 60u);
    const auto& reports = read.Progress.Reports;
    ASSERT_EQ(reports.size(), 2u); // 124 pairs: passes 50 and 100
    EXPECT_LT(reports[0].first, reports[1].first);
    EXPECT_LT(reports[1].first, text.size());
    EXPECT_EQ(reports[1].second, text.size());
}

TEST(DxfReader, ProgressAnsweringNoLeavesTheProjectAsItWas) {
    Pairs many;
    for (int i = 0; i < 60; ++i) {
        many.insert(many.end(), {{0, "LINE"}, {11, "1"}, {0, "TEXT"}, {1, "t"}});
    }
    const std::string text = EntitiesFile(many);
    const GeometryList before{GeoElement{ElementKind::ArcCW, {1, 0, 0}, {0, 1, 0}, {}}};
    for (const std::size_t stopAt : {1, 2}) {
        DxfRead read;
        read.Result.BackgroundDrawing = before;
        read.Result.TextObjects.resize(1);
        read.Progress.StopAt = stopAt;
        ReadDxfText(text, read);
        EXPECT_EQ(read.Outcome.Kind(), StatusKind::Cancelled) << stopAt;
        EXPECT_EQ(read.Progress.Reports.size(), stopAt);
        EXPECT_EQ(read.Result.BackgroundDrawing, before);
        EXPECT_EQ(read.Result.TextObjects.size(), 1u);
    }
}

} // namespace
} // namespace vexo::test
