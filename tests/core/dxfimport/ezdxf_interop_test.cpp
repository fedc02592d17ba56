// Files written by another DXF library (ezdxf, R12 and R2000), each compared with the geometry
// that library reports for it (tests/data/dxf/ezdxf/make_corpus.py writes both).
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/geometry/geometry_ops.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

// Lines, arcs, circles, points and texts are copied or computed in double precision.
constexpr double Exact = 1e-9;
// Curves are tessellated with a single-precision parameter; every point must lie this close to
// the library's own dense tessellation (drawings about 10 units across).
constexpr double CurveTolerance = 1e-4;

// Holds one expectation file. Records keeps every named line except "curve" in file order, with
// its numbers. Texts keeps the string of each "text" record in the same order. Curve keeps the
// writer's dense tessellation as x, y points, with z set to 0.
struct Expected {
    std::vector<std::pair<std::string, std::vector<double>>> Records;
    std::vector<std::string> Texts;
    std::vector<Point3> Curve;
};

// Reads the file line by line and treats the first field as the record name. A missing file yields
// an empty result, which the test stops on. Blank lines have an empty name and are dropped. A
// "text" line lands in both Records and Texts, so text records keep their place in the sequence.
Expected ReadExpected(const std::string& path) {
    Expected expected;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        std::vector<double> numbers;
        // A count of -1 reads numbers until the first field that is not a number. Text records
        // stop after four numbers, so the text itself may start with a digit: "text 1 2 0.5 0 10
        // mm" gives numbers 1, 2, 0.5 and 0, and the text "10 mm".
        const int count = name == "text" ? 4 : -1;
        double value = 0;
        while ((count < 0 || static_cast<int>(numbers.size()) < count) && fields >> value) {
            numbers.push_back(value);
        }
        if (name == "text") {
            std::string rest;
            // Skipping the whitespace first makes the stored text begin at its first character
            // rather than with the separating space.
            std::getline(fields >> std::ws, rest);
            expected.Texts.push_back(rest);
        }
        if (name == "curve") {
            // A curve line must carry at least x and y, because both are indexed without a check.
            expected.Curve.push_back({numbers[0], numbers[1], 0});
        } else if (!name.empty()) {
            expected.Records.push_back({name, numbers});
        }
    }
    return expected;
}

void ExpectNear(const Point3& p, double x, double y, double tolerance, const std::string& what) {
    EXPECT_NEAR(p.X, x, tolerance) << what;
    EXPECT_NEAR(p.Y, y, tolerance) << what;
}

// Takes the smallest distance to any segment between consecutive points. With fewer than two
// points the result stays INFINITY, so any check against a tolerance fails.
double DistanceToPolyline(const Point3& p, const std::vector<Point3>& polyline) {
    double best = INFINITY;
    for (std::size_t i = 1; i < polyline.size(); ++i) {
        best = std::min(best, DistanceToSegment({polyline[i - 1], polyline[i]}, p));
    }
    return best;
}

class EzdxfCorpus : public testing::TestWithParam<const char*> {};

TEST_P(EzdxfCorpus, MatchesWhatTheWriterReports) {
    const std::string base = DataFile(std::string("dxf/ezdxf/") + GetParam());
    const Expected expected = ReadExpected(base + ".expected");
    // Stops on a missing or empty expectation file, which ReadExpected would otherwise turn
    // silently into a test that checks nothing.
    ASSERT_FALSE(expected.Records.empty());
    DxfRead read;
    ReadDxfFile(base + ".dxf", read);
    ASSERT_TRUE(read.Loaded);
    EXPECT_TRUE(read.Messages.Messages.empty());
    const GeometryList& got = read.Result.BackgroundDrawing;

    std::size_t next = 0; // the background element the next record describes
    // Texts go to TextObjects and not to the background, so they have their own index, and next is
    // left alone for them.
    std::size_t text = 0;
    for (const auto& [name, v] : expected.Records) {
        // Labels each failure with the file, the record name and the index of the background
        // element it concerns.
        const std::string what = std::string(GetParam()) + " " + name + " #" + std::to_string(next);
        if (name == "text") {
            ASSERT_LT(text, read.Result.TextObjects.size());
            const TextObject& obj = read.Result.TextObjects[text];
            EXPECT_EQ(obj.Text, expected.Texts[text]);
            EXPECT_NEAR(obj.XLocation, v[0], Exact);
            EXPECT_NEAR(obj.YLocation, v[1], Exact);
            EXPECT_NEAR(obj.Height, v[2], Exact);
            EXPECT_NEAR(obj.Angle, v[3], Exact);
            ++text;
            continue;
        }
        if (name == "curve_end") {
            continue; // checked with curve_start
        }
        ASSERT_LT(next, got.size()) << what;
        const GeoElement& e = got[next];
        if (name == "line") {
            // Any kind ordered below ArcCW passes this check.
            EXPECT_LT(e.Kind, ElementKind::ArcCW) << what;
            ExpectNear(e.StartPt, v[0], v[1], Exact, what);
            ExpectNear(e.EndPt, v[2], v[3], Exact, what);
            ++next;
        } else if (name == "arc") {
            // Arc record layout: centre x, centre y, radius, start x, start y, end x, end y, then
            // a flag that is nonzero for counter-clockwise.
            EXPECT_EQ(e.Kind, v[7] != 0 ? ElementKind::ArcCCW : ElementKind::ArcCW) << what;
            ExpectNear(e.CenterPt, v[0], v[1], Exact, what);
            // The radius is not stored on the element, so it is measured as the distance from the
            // centre to the start point.
            EXPECT_NEAR(Distance(e.CenterPt, e.StartPt), v[2], Exact) << what;
            ExpectNear(e.StartPt, v[3], v[4], Exact, what);
            ExpectNear(e.EndPt, v[5], v[6], Exact, what);
            ++next;
        } else if (name == "circle") {
            // A circle must become one counter-clockwise arc that starts and ends at angle zero.
            // Centre (2, 3) with radius 1.5 gives start and end (3.5, 3).
            EXPECT_EQ(e.Kind, ElementKind::ArcCCW) << what;
            ExpectNear(e.CenterPt, v[0], v[1], Exact, what);
            ExpectNear(e.StartPt, v[0] + v[2], v[1], Exact, what);
            EXPECT_EQ(e.StartPt, e.EndPt) << what;
            ++next;
        } else if (name == "point") {
            // A point becomes two line elements forming a cross of arm 0.1: horizontal first, then
            // vertical. Point (5, 5) gives (4.9, 5) to (5.1, 5), then (5, 4.9) to (5, 5.1).
            ASSERT_LT(next + 1, got.size());
            ExpectNear(e.StartPt, v[0] - 0.1, v[1], Exact, what);
            ExpectNear(e.EndPt, v[0] + 0.1, v[1], Exact, what);
            ExpectNear(got[next + 1].StartPt, v[0], v[1] - 0.1, Exact, what);
            ExpectNear(got[next + 1].EndPt, v[0], v[1] + 0.1, Exact, what);
            next += 2;
        } else if (name == "curve_start") {
            // The whole background is the curve: a chain of lines from start to end.
            ExpectNear(got.front().StartPt, v[0], v[1], Exact, what);
            // The curve files list curve_start first and curve_end second, so the end point is
            // read from the second record.
            const std::vector<double>& end = expected.Records[1].second;
            // The start is copied exactly, but the end comes from single-precision evaluation, so
            // it only needs to lie within CurveTolerance.
            ExpectNear(got.back().EndPt, end[0], end[1], CurveTolerance, what);
            // Each element must be straight. Each element must start exactly where the previous
            // one ended, and each end point must lie near the writer's dense polyline.
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_LT(got[i].Kind, ElementKind::ArcCW);
                if (i > 0) {
                    EXPECT_EQ(got[i].StartPt, got[i - 1].EndPt);
                }
                EXPECT_LT(DistanceToPolyline(got[i].EndPt, expected.Curve), CurveTolerance)
                    << what << " point " << i;
            }
            // The curve accounts for every background element, so the final count check passes
            // only if nothing else was imported.
            next = got.size();
        }
    }
    // Catches background elements that no record described.
    EXPECT_EQ(next, got.size()) << "unexpected extra elements";
    EXPECT_EQ(text, read.Result.TextObjects.size());
}

// Each name selects both a .dxf file and its .expected file. The r12 and r2000 pairs read the same
// geometry from both file versions.
INSTANTIATE_TEST_SUITE_P(
    Files, EzdxfCorpus,
    testing::Values("line_r12", "line_r2000", "point_r12", "point_r2000", "circle_r12",
                    "circle_r2000", "arc_r12", "arc_r2000", "arc_seen_from_below_r12",
                    "arc_seen_from_below_r2000", "polyline_closed_bulges_r12",
                    "polyline_closed_bulges_r2000", "lwpolyline_closed_bulges_r2000",
                    "lwpolyline_open_r2000", "spline_cubic_r2000", "spline_quadratic_r2000",
                    "spline_rational_r2000", "ellipse_full_r2000", "ellipse_arc_r2000",
                    "ellipse_arc_through_zero_r2000", "text_r12", "text_r2000"));

} // namespace
} // namespace vexo::test
