// Centre lines on shapes whose strokes are known: ends reach the outline, crossings and junctions
// give the strokes a person would draw, spurs of corners and curves are gone, blobs become dots.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/medial/centre_lines.h"

namespace vexo {
namespace {

Contour Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A bar from (x0, y) to (x1, y) of half width r with round ends of n points each.
Contour Stadium(double x0, double x1, double y, double r, int n) {
    Contour c;
    for (int i = 0; i <= n; ++i) {
        const double a = -M_PI / 2 + M_PI * i / n;
        c.push_back({x1 + r * std::cos(a), y + r * std::sin(a)});
    }
    for (int i = 0; i <= n; ++i) {
        const double a = M_PI / 2 + M_PI * i / n;
        c.push_back({x0 + r * std::cos(a), y + r * std::sin(a)});
    }
    return c;
}

Contour Circle(double cx, double cy, double r, int n, bool clockwise = false) {
    Contour c;
    for (int i = 0; i < n; ++i) {
        const double a = (clockwise ? -2 : 2) * M_PI * i / n;
        c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return c;
}

struct Ends {
    ContourPoint A;
    ContourPoint B;
};

struct StrokeCase {
    const char* name;
    std::vector<Contour> contours;
    // Each stroke by its two ends, in any order and direction; a closed one has A == B.
    std::vector<Ends> strokes;
};

bool Near(const MedialPoint& p, const ContourPoint& q, double tolerance) {
    return std::hypot(p.X - q.X, p.Y - q.Y) <= tolerance;
}

TEST(CentreLines, GiveTheStrokesOfKnownShapes) {
    const StrokeCase cases[] = {
        {"a bar with round ends reaches both ends",
         {Stadium(0, 10, 0, 1, 12)},
         {{{-1, 0}, {11, 0}}}},
        {"a bar with square ends reaches both ends", {Rect(0, 0, 12, 2)}, {{{0, 1}, {12, 1}}}},
        {"a plus is two strokes through the crossing",
         {Rect(0, 4, 10, 6), Rect(4, 0, 6, 10)},
         {{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}}},
        // The stem's axis meets the bar's where its disc (radius 1.25) touches the bar's top.
        {"a T: the bar, and the stem up to the bar's axis",
         {Rect(0, 8, 10, 10), Rect(4, 0, 6, 9)},
         {{{0, 9}, {10, 9}}, {{5, 0}, {5, 8.75}}}},
        {"an L is one stroke round its corner",
         {{{0, 0}, {8, 0}, {8, 2}, {2, 2}, {2, 10}, {0, 10}}},
         {{{8, 1}, {1, 10}}}},
        {"a square blob is a ring about its centre", {Rect(0, 0, 2, 2)}, {{{1.5, 1}, {1.5, 1}}}},
        {"a round blob is a ring about its centre", {Circle(3, 3, 1, 32)}, {{{3.5, 3}, {3.5, 3}}}},
    };
    for (const StrokeCase& c : cases) {
        MedialOptions options;
        const Result<MedialAxis> axis = BuildMedialAxis(c.contours, options);
        ASSERT_TRUE(axis.Ok()) << c.name;
        const std::vector<CentreStroke> strokes = CentreLines(axis.Value(), CentreLineOptions{});
        ASSERT_EQ(strokes.size(), c.strokes.size()) << c.name;
        bool allFound = true;
        for (const Ends& want : c.strokes) {
            allFound &= std::any_of(strokes.begin(), strokes.end(), [&](const CentreStroke& s) {
                const MedialPoint& a = s.Points.front();
                const MedialPoint& b = s.Points.back();
                return (Near(a, want.A, 0.05) && Near(b, want.B, 0.05)) ||
                       (Near(a, want.B, 0.05) && Near(b, want.A, 0.05));
            });
        }
        EXPECT_TRUE(allFound) << c.name;
        if (!allFound) {
            for (const CentreStroke& s : strokes) {
                ADD_FAILURE() << c.name << ": stroke " << s.Points.front().X << ","
                              << s.Points.front().Y << " to " << s.Points.back().X << ","
                              << s.Points.back().Y << " of " << s.Points.size();
            }
        }
    }
}

TEST(CentreLines, ARingIsOneClosedStrokeAlongItsMiddle) {
    const std::vector<Contour> ring = {Circle(0, 0, 10, 120), Circle(0, 0, 8, 100, true)};
    const Result<MedialAxis> axis = BuildMedialAxis(ring, MedialOptions{});
    ASSERT_TRUE(axis.Ok());
    const std::vector<CentreStroke> strokes = CentreLines(axis.Value(), CentreLineOptions{});
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].Points.front(), strokes[0].Points.back());
    for (const MedialPoint& p : strokes[0].Points) {
        EXPECT_NEAR(std::hypot(p.X, p.Y), 9, 0.01);
        EXPECT_NEAR(p.Radius, 1, 0.01);
    }
}

} // namespace
} // namespace vexo
