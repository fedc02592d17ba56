// Outline records to points, contours and lines: span flattening, the duplicate-point rule, the
// way a curve record hands over to the next record, and the grouping of tagged contour points.
#include "core/truetype/glyph_contours.h"
#include "core/truetype/outline_polygon_builder.h"

#include <gtest/gtest.h>
#include <ostream>

namespace vexo {
namespace {

GlyphPoint P(double x, double y) {
    return {x, y, FlagCurvePoint};
}

OutlineRecord Record(OutlineRecordType type, std::vector<OutlinePoint> points) {
    return {type, std::move(points)};
}

TEST(FlattenQuadratic, EmitsTwentyPointsFromTheStartAndNeverTheEnd) {
    GlyphPointList points;
    FlattenQuadratic(P(0, 0), P(100, 200), P(200, 0), points);
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points.front(), P(0, 0));
    // t = 0.5 lies on the curve at (A + 2B + C) / 4; the last t is just above 0.95.
    EXPECT_NEAR(points[10].X, 100, 1e-4);
    EXPECT_NEAR(points[10].Y, 100, 1e-4);
    EXPECT_NEAR(points.back().X, 190, 1e-3);
    EXPECT_NEAR(points.back().Y, 19, 1e-3);
    for (const GlyphPoint& p : points) {
        EXPECT_EQ(p.Flag, FlagCurvePoint);
        EXPECT_EQ(p.X, static_cast<double>(static_cast<float>(p.X))); // single precision
    }
}

TEST(OutlineToPoints, EverySpanGivesTwentyPointsAndOnlyTheRepeatedStartIsDropped) {
    // One spline record with two control points: two spans meeting at the controls' midpoint.
    GlyphOutline outline;
    outline.Polygons.push_back(
        {{0, 0}, {Record(OutlineRecordType::QSpline, {{0, 100}, {100, 100}, {100, 0}})}});
    Result<GlyphPointList> points = OutlineToPoints(outline);
    ASSERT_TRUE(points.Ok());
    // Start, the copy of the start, then 2 x 20 span points.
    ASSERT_EQ(points.Value().size(), 42u);
    EXPECT_EQ(points.Value()[0], (GlyphPoint{0, 0, FlagContourStart}));
    EXPECT_EQ(points.Value()[1], P(0, 0));
    EXPECT_EQ(points.Value()[22], P(50, 100)); // the second span starts on the midpoint

    GlyphContours contours = GatherContours(points.Value());
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].size(), 1u + 19u + 20u);
    EXPECT_EQ(contours[0][1], points.Value()[3]);
}

TEST(OutlineToPoints, TheRecordAfterACurveContinuesFromItsLastEmittedPoint) {
    GlyphOutline outline;
    outline.Polygons.push_back({{0, 0},
                                {Record(OutlineRecordType::QSpline, {{0, 100}, {100, 100}}),
                                 Record(OutlineRecordType::Line, {{100, 0}})}});
    GlyphPointList points = OutlineToPoints(outline).Value();
    ASSERT_EQ(points.size(), 1u + 1u + 20u + 1u);
    // The curve's own end point (100, 100) is never emitted: the line starts near it.
    EXPECT_EQ(points.back(), (GlyphPoint{100, 0, FlagOutlinePoint}));
    for (const GlyphPoint& p : points) {
        EXPECT_FALSE(p.X == 100 && p.Y == 100);
    }
    EXPECT_NEAR(points[21].X, 90.25, 1e-3); // t just above 0.95
    EXPECT_NEAR(points[21].Y, 99.75, 1e-3);
}

TEST(OutlineToPoints, LineRecordsKeepEveryPointAndContoursSplitAtEachStart) {
    GlyphOutline outline;
    outline.Polygons.push_back({{0, 0}, {Record(OutlineRecordType::Line, {{0, 10}, {0, 10}})}});
    outline.Polygons.push_back({{5, 5}, {}});
    GlyphContours contours = GatherContours(OutlineToPoints(outline).Value());
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0].size(), 2u); // the repeated (0, 10) is dropped
    EXPECT_EQ(contours[1], (GlyphContour{{5, 5, FlagContourStart}}));
}

TEST(OutlineToPoints, CubicRecordsAreAnUnsupportedFontStyle) {
    GlyphOutline outline;
    outline.Polygons.push_back({{0, 0},
                                {Record(OutlineRecordType::Line, {{10, 0}}),
                                 Record(OutlineRecordType::Cubic, {{10, 10}, {0, 10}})}});
    Result<GlyphPointList> points = OutlineToPoints(outline);
    ASSERT_FALSE(points.Ok());
    EXPECT_EQ(points.Error().Code(), -2147220503);
    EXPECT_TRUE(TrueTypeErrorMessage(points.Error()).starts_with("Unsupported Font Style. "));
    EXPECT_EQ(TrueTypeErrorMessage(points.Error()).find("http"), std::string::npos);
}

TEST(ContoursToLines, ClosesEachContourAndScalesEveryCoordinate) {
    GlyphContours contours = {{{0, 0, 0}, {10, 0, 1}, {10, 20, 1}}, {{4, 4, 0}}};
    GeometryList lines = ContoursToLines(contours, 0.5);
    auto line = [](double x1, double y1, double x2, double y2) {
        return GeoElement{ElementKind::Line, {x1, y1, 0}, {x2, y2, 0}, {}};
    };
    EXPECT_EQ(lines, (GeometryList{line(0, 0, 5, 0), line(5, 0, 5, 10), line(5, 10, 0, 0),
                                   line(2, 2, 2, 2)})); // one point: a line of length zero
}

struct PolygonCase {
    const char* Name;
    std::vector<TaggedPoint> Contour;
    OutlinePolygon Expected;
};

void PrintTo(const PolygonCase& c, std::ostream* os) {
    *os << c.Name;
}

class PolygonFromContourTest : public testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonFromContourTest, GroupsPointsIntoRecords) {
    std::optional<OutlinePolygon> polygon = PolygonFromContour(GetParam().Contour);
    ASSERT_TRUE(polygon);
    EXPECT_EQ(*polygon, GetParam().Expected);
}

constexpr PointTag On = PointTag::On;
constexpr PointTag Off = PointTag::Conic;
using enum OutlineRecordType;

INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonFromContourTest,
    testing::Values(
        // A rectangle: one line record; the closing side back to the start stays implicit.
        PolygonCase{"AllOnCurve",
                    {{{0, 0}, On}, {{0, 10}, On}, {{5, 10}, On}, {{5, 0}, On}},
                    {{0, 0}, {Record(Line, {{0, 10}, {5, 10}, {5, 0}})}}},
        // Lines, then a run of two controls ending on the curve, then lines again.
        PolygonCase{"MixedRuns",
                    {{{0, 0}, On},
                     {{0, 10}, On},
                     {{2, 12}, Off},
                     {{4, 12}, Off},
                     {{6, 10}, On},
                     {{6, 0}, On}},
                    {{0, 0},
                     {Record(Line, {{0, 10}}), Record(QSpline, {{2, 12}, {4, 12}, {6, 10}}),
                      Record(Line, {{6, 0}})}}},
        // Trailing controls curve back to the start.
        PolygonCase{"EndsOffCurve",
                    {{{0, 0}, On}, {{10, 0}, On}, {{10, 10}, Off}},
                    {{0, 0}, {Record(Line, {{10, 0}}), Record(QSpline, {{10, 10}, {0, 0}})}}},
        // Starts on a control point: the last point, being on the curve, is the start.
        PolygonCase{"StartsOffCurveEndsOnCurve",
                    {{{0, 10}, Off}, {{10, 10}, On}, {{10, 0}, On}, {{0, 0}, On}},
                    {{0, 0}, {Record(QSpline, {{0, 10}, {10, 10}}), Record(Line, {{10, 0}})}}},
        // Only controls: the start is the midpoint of the last and the first.
        PolygonCase{"AllOffCurve",
                    {{{0, 10}, Off}, {{10, 10}, Off}, {{10, 0}, Off}, {{0, 0}, Off}},
                    {{0, 5}, {Record(QSpline, {{0, 10}, {10, 10}, {10, 0}, {0, 0}, {0, 5}})}}},
        PolygonCase{
            "CubicPointsAreKept",
            {{{0, 0}, On}, {{5, 5}, PointTag::Cubic}, {{6, 5}, PointTag::Cubic}, {{10, 0}, On}},
            {{0, 0}, {Record(Cubic, {{5, 5}, {6, 5}}), Record(Line, {{10, 0}})}}}),
    [](const testing::TestParamInfo<PolygonCase>& param) { return param.param.Name; });

TEST(PolygonFromContour, AnEmptyContourGivesNothing) {
    EXPECT_FALSE(PolygonFromContour({}));
}

} // namespace
} // namespace vexo
