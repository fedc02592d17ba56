// The medial axis against its definition on shapes with known answers: every sampled point is as
// far from the outline as its radius says, chords stay within the tolerance, the discs cover the
// whole region, and degenerate or hostile outlines give a clear answer.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/medial/medial_axis.h"

namespace vexo {
namespace {

Contour Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Contour Reversed(Contour c) {
    std::reverse(c.begin(), c.end());
    return c;
}

Contour Circle(double cx, double cy, double r, int n) {
    Contour c;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return c;
}

double SegmentDistance(const ContourPoint& p, const ContourPoint& a, const ContourPoint& b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

double BoundaryDistance(const ContourPoint& p, const std::vector<Contour>& contours) {
    double best = std::numeric_limits<double>::infinity();
    for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            best = std::min(best, SegmentDistance(p, c[i], c[(i + 1) % c.size()]));
        }
    }
    return best;
}

bool Filled(const ContourPoint& p, const std::vector<Contour>& contours, FillRule fill) {
    int winding = 0;
    int crossings = 0;
    for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const ContourPoint& a = c[i];
            const ContourPoint& b = c[(i + 1) % c.size()];
            if ((a.Y <= p.Y) != (b.Y <= p.Y)) {
                const double x = a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
                if (x > p.X) {
                    ++crossings;
                    winding += b.Y > a.Y ? 1 : -1;
                }
            }
        }
    }
    return fill == FillRule::EvenOdd ? crossings % 2 == 1 : winding != 0;
}

struct Shape {
    const char* name;
    std::vector<Contour> contours;
    FillRule fill = FillRule::NonZero;
    double largestRadius;              // of the whole axis
    std::vector<Contour> outline = {}; // the region's true outline when not all contours are
};

const std::vector<Contour>& OutlineOf(const Shape& shape) {
    return shape.outline.empty() ? shape.contours : shape.outline;
}

const double Step = 1e-3;
const double Tolerance = 2e-3;
// Snapping moves the outline by up to half a diagonal of the grid.
const double Snap = Step * 0.7072;

// The axis as its definition says, checked point by point against the original contours.
void ExpectTrueAxis(const MedialAxis& axis, const Shape& shape) {
    ASSERT_FALSE(axis.Edges.empty()) << shape.name;
    double largest = 0;
    for (const MedialEdge& e : axis.Edges) {
        ASSERT_GE(e.Points.size(), 2u) << shape.name;
        EXPECT_EQ(e.Points.front(), axis.Nodes[e.From]) << shape.name;
        EXPECT_EQ(e.Points.back(), axis.Nodes[e.To]) << shape.name;
        EXPECT_FALSE(e.Secondary) << shape.name;
        for (std::size_t i = 0; i < e.Points.size(); ++i) {
            const MedialPoint& p = e.Points[i];
            largest = std::max(largest, p.Radius);
            EXPECT_NEAR(p.Radius, BoundaryDistance({p.X, p.Y}, OutlineOf(shape)), Snap)
                << shape.name << " at " << p.X << "," << p.Y;
            if (p.Radius > Snap) {
                EXPECT_TRUE(Filled({p.X, p.Y}, shape.contours, shape.fill)) << shape.name;
            }
            if (i > 0) {
                const MedialPoint& q = e.Points[i - 1];
                const ContourPoint mid{(p.X + q.X) / 2, (p.Y + q.Y) / 2};
                EXPECT_NEAR((p.Radius + q.Radius) / 2, BoundaryDistance(mid, OutlineOf(shape)),
                            Tolerance + Snap)
                    << shape.name << " between samples at " << mid.X << "," << mid.Y;
            }
        }
    }
    EXPECT_NEAR(largest, shape.largestRadius, 0.01 * shape.largestRadius) << shape.name;

    // The discs along the axis cover the region: a missing edge leaves a hole.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Contour& c : shape.contours) {
        for (const ContourPoint& p : c) {
            x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y);
            x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
        }
    }
    for (int i = 1; i < 40; ++i) {
        for (int j = 1; j < 40; ++j) {
            const ContourPoint q{x0 + (x1 - x0) * i / 40, y0 + (y1 - y0) * j / 40};
            if (!Filled(q, shape.contours, shape.fill)) {
                continue;
            }
            double reach = std::numeric_limits<double>::infinity();
            for (const MedialEdge& e : axis.Edges) {
                for (std::size_t k = 1; k < e.Points.size(); ++k) {
                    const MedialPoint& a = e.Points[k - 1];
                    const MedialPoint& b = e.Points[k];
                    if (SegmentDistance(q, {a.X, a.Y}, {b.X, b.Y}) - std::max(a.Radius, b.Radius) >=
                        reach) {
                        continue; // no disc along this chord can do better
                    }
                    // The gap to the disc at parameter t is convex in t: ternary search.
                    const auto gap = [&](double t) {
                        return std::hypot(q.X - a.X - t * (b.X - a.X),
                                          q.Y - a.Y - t * (b.Y - a.Y)) -
                               (a.Radius + t * (b.Radius - a.Radius));
                    };
                    double lo = 0, hi = 1;
                    for (int n = 0; n < 40; ++n) {
                        const double m1 = lo + (hi - lo) / 3;
                        const double m2 = hi - (hi - lo) / 3;
                        if (gap(m1) < gap(m2)) {
                            hi = m2;
                        } else {
                            lo = m1;
                        }
                    }
                    reach = std::min(reach, gap((lo + hi) / 2));
                }
            }
            EXPECT_LE(reach, Tolerance + Snap)
                << shape.name << " uncovered at " << q.X << "," << q.Y;
        }
    }
}

TEST(MedialAxis, MatchesItsDefinitionOnKnownShapes) {
    const Contour l = {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 8}, {0, 8}};
    const Shape shapes[] = {
        {"rectangle", {Rect(0, 0, 10, 4)}, FillRule::NonZero, 2},
        {"disc", {Circle(0, 0, 5, 64)}, FillRule::NonZero, 5},
        {"ring: a hole wound the other way",
         {Circle(0, 0, 10, 90), Reversed(Circle(0, 0, 6, 60))},
         FillRule::NonZero,
         2},
        {"L: a reflex corner gives curved edges", {l}, FillRule::NonZero, 4 - 2 * std::sqrt(2.0)},
        {"clockwise overlapping squares are united",
         {Reversed(Rect(0, 0, 4, 4)), Reversed(Rect(2, 2, 6, 6))},
         FillRule::NonZero,
         2.0,
         {{{0, 0}, {4, 0}, {4, 2}, {6, 2}, {6, 6}, {2, 6}, {2, 4}, {0, 4}}}},
        {"squares touching at one corner",
         {Rect(0, 0, 2, 2), Rect(2, 2, 4, 4)},
         FillRule::NonZero,
         1},
        {"far from the origin",
         {Rect(10000.123, -5000.5, 10003.123, -4999.5)},
         FillRule::NonZero,
         0.5},
        {"even-odd: a square inside a square is a hole",
         {Rect(0, 0, 10, 10), Rect(3, 3, 7, 7)},
         FillRule::EvenOdd,
         3 * (2 - std::sqrt(2.0))},
        {"non-zero: the same square fills it",
         {Rect(0, 0, 10, 10), Rect(3, 3, 7, 7)},
         FillRule::NonZero,
         5,
         {Rect(0, 0, 10, 10)}},
    };
    for (const Shape& shape : shapes) {
        MedialOptions options;
        options.GridStep = Step;
        options.CurveTolerance = Tolerance;
        options.Fill = shape.fill;
        const Result<MedialAxis> axis = BuildMedialAxis(shape.contours, options);
        ASSERT_TRUE(axis.Ok()) << shape.name << ": " << axis.ToStatus().Description();
        ExpectTrueAxis(axis.Value(), shape);
        // Outer outlines counter-clockwise, holes clockwise: the region is on the left.
        for (const Contour& c : axis.Value().Boundary) {
            const ContourPoint& a = c[0];
            const ContourPoint& b = c[1];
            const double length = std::hypot(b.X - a.X, b.Y - a.Y);
            const double nx = -(b.Y - a.Y) / length * 0.01;
            const double ny = (b.X - a.X) / length * 0.01;
            const ContourPoint mid{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
            EXPECT_TRUE(Filled({mid.X + nx, mid.Y + ny}, shape.contours, shape.fill)) << shape.name;
            EXPECT_FALSE(Filled({mid.X - nx, mid.Y - ny}, shape.contours, shape.fill))
                << shape.name;
        }
    }
}

TEST(MedialAxis, SecondaryEdgesOnlyOnRequestAndFromReflexVertices) {
    const std::vector<Contour> l = {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 8}, {0, 8}}};
    MedialOptions options;
    options.KeepSecondary = true;
    const Result<MedialAxis> axis = BuildMedialAxis(l, options);
    ASSERT_TRUE(axis.Ok());
    int secondary = 0;
    for (const MedialEdge& e : axis.Value().Edges) {
        if (e.Secondary) {
            ++secondary;
            // It starts or ends at the reflex vertex (2, 2) with radius 0.
            const MedialPoint& end = e.Points.front().Radius < e.Points.back().Radius
                                         ? e.Points.front()
                                         : e.Points.back();
            EXPECT_NEAR(end.X, 2, 1e-9);
            EXPECT_NEAR(end.Y, 2, 1e-9);
            EXPECT_EQ(end.Radius, 0);
        }
    }
    EXPECT_EQ(secondary, 2);
}

TEST(MedialAxis, DegenerateOutlinesGiveAnEmptyAxis) {
    const std::vector<std::vector<Contour>> inputs = {
        {},
        {{}},
        {{{1, 1}}},
        {{{0, 0}, {5, 5}, {10, 10}}},                   // no area
        {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}},             // one repeated point
        {Rect(0, 0, 1e-5, 1e-5)},                       // below the grid
        {Rect(0, 0, 4, 4), Reversed(Rect(0, 0, 4, 4))}, // a contour cancelled by its reverse
    };
    for (const std::vector<Contour>& input : inputs) {
        const Result<MedialAxis> axis = BuildMedialAxis(input, MedialOptions{});
        ASSERT_TRUE(axis.Ok()) << axis.ToStatus().Description();
        EXPECT_TRUE(axis.Value().Edges.empty());
        EXPECT_TRUE(axis.Value().Boundary.empty());
    }
}

TEST(MedialAxis, RefusesWhatItCannotBuild) {
    struct Case {
        const char* name;
        std::vector<Contour> contours;
        double step;
    };
    const Case cases[] = {
        {"not a number", {{{0, 0}, {1, 0}, {NAN, 1}}}, 1e-3},
        {"infinite", {{{0, 0}, {INFINITY, 0}, {1, 1}}}, 1e-3},
        {"too large for the grid", {Rect(0, 0, 1e9, 1)}, 1},
        {"no grid step", {Rect(0, 0, 1, 1)}, 0},
    };
    for (const Case& c : cases) {
        MedialOptions options;
        options.GridStep = c.step;
        const Result<MedialAxis> axis = BuildMedialAxis(c.contours, options);
        EXPECT_FALSE(axis.Ok()) << c.name;
        EXPECT_FALSE(axis.ToStatus().Description().empty()) << c.name;
    }
}

} // namespace
} // namespace vexo
