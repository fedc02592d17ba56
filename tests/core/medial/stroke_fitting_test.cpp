// Strokes as lines and arcs: every point of a stroke stays within the tolerance of the elements,
// arcs run the way the stroke turns, corners stay corners, and a dot's ring closes.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry/geometry_ops.h"
#include "core/medial/stroke_fitting.h"

namespace vexo {
namespace {

constexpr double Tolerance = 0.01;

double DistanceToElements(const MedialPoint& p, const GeometryList& elements) {
    double best = INFINITY;
    for (const GeoElement& e : elements) {
        const Point3 q{p.X, p.Y, 0};
        best = std::min(best, IsLine(e) ? DistanceToSegment({e.StartPt, e.EndPt}, q)
                                        : DistanceToArc(e, q));
    }
    return best;
}

struct FitCase {
    const char* name;
    CentreStroke stroke;
    int lines;
    int arcs;
    ElementKind arcKind = ElementKind::ArcCCW;
};

CentreStroke Polyline(std::vector<ContourPoint> points) {
    CentreStroke s;
    for (const ContourPoint& p : points) {
        s.Points.push_back({p.X, p.Y, 1});
    }
    return s;
}

// A quarter turn of radius 5 about (0, 0) from angle a0, sampled in n steps, then a straight run.
CentreStroke ArcThenLine(double a0, double turn, int n) {
    CentreStroke s;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + turn * i / n;
        s.Points.push_back({5 * std::cos(a), 5 * std::sin(a), 1});
    }
    const MedialPoint end = s.Points.back();
    const double dx = -std::sin(a0 + turn) * (turn > 0 ? 1 : -1);
    const double dy = std::cos(a0 + turn) * (turn > 0 ? 1 : -1);
    for (int i = 1; i <= 4; ++i) {
        s.Points.push_back({end.X + dx * i, end.Y + dy * i, 1});
    }
    return s;
}

TEST(StrokeFitting, CoversEveryPointWithFewElements) {
    const FitCase cases[] = {
        {"a straight run is one line", Polyline({{0, 0}, {1, 0.001}, {2, 0}, {7, 0.002}}), 1, 0},
        {"a zigzag keeps its corners", Polyline({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}}), 4, 0},
        {"a left turn is a counter-clockwise arc and a line", ArcThenLine(0, M_PI / 2, 40), 1, 1,
         ElementKind::ArcCCW},
        {"a right turn is a clockwise arc and a line", ArcThenLine(M_PI, -M_PI / 2, 40), 1, 1,
         ElementKind::ArcCW},
        {"a coarse curve too far from any arc stays lines",
         Polyline({{0, 0}, {1, 0}, {1.5, 0.8}, {1.5, 1.8}}), 3, 0},
    };
    for (const FitCase& c : cases) {
        const GeometryList elements = FitStrokes({c.stroke}, Tolerance);
        int lines = 0;
        int arcs = 0;
        for (const GeoElement& e : elements) {
            lines += IsLine(e);
            if (IsArc(e)) {
                ++arcs;
                EXPECT_EQ(e.Kind, c.arcKind) << c.name;
            }
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(arcs, c.arcs) << c.name;
        EXPECT_EQ(elements.front().StartPt.X, c.stroke.Points.front().X) << c.name;
        EXPECT_EQ(elements.back().EndPt.Y, c.stroke.Points.back().Y) << c.name;
        for (std::size_t i = 1; i < elements.size(); ++i) {
            EXPECT_EQ(elements[i].StartPt, elements[i - 1].EndPt) << c.name; // one run
        }
        for (const MedialPoint& p : c.stroke.Points) {
            EXPECT_LE(DistanceToElements(p, elements), Tolerance) << c.name;
        }
    }
}

TEST(StrokeFitting, ARingClosesWithArcsAndADotIsALineOfLengthZero) {
    CentreStroke ring;
    for (int i = 0; i <= 24; ++i) {
        const double a = 2 * M_PI * (i % 24) / 24;
        ring.Points.push_back({1 + std::cos(a), 2 + std::sin(a), 1});
    }
    CentreStroke dot;
    dot.Points.push_back({3, 4, 1});
    const GeometryList elements = FitStrokes({ring, dot}, Tolerance);
    ASSERT_GE(elements.size(), 3u);
    const GeoElement& last = elements.back();
    EXPECT_TRUE(IsLine(last));
    EXPECT_EQ(last.StartPt, (Point3{3, 4, 0}));
    EXPECT_EQ(last.EndPt, last.StartPt);
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        EXPECT_TRUE(IsArc(elements[i]));
        EXPECT_NEAR(elements[i].CenterPt.X, 1, Tolerance);
        EXPECT_NEAR(elements[i].CenterPt.Y, 2, Tolerance);
    }
    EXPECT_EQ(elements[elements.size() - 2].EndPt, elements.front().StartPt);
}

} // namespace
} // namespace vexo
