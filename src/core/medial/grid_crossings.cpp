/*
 * Checks that the edges of closed integer polygons touch only at shared ends. A zero-length edge
 * fails at once. Each edge's bounding box is bucketed into a uniform grid by a counting sort into
 * counts and members. Each pair of edges that shares a cell is then tested once with exact
 * orientation signs. The first improper meeting returns false.
 */
#include "core/medial/grid_crossings.h"

#include <algorithm>
#include <cmath>

namespace vexo {

namespace {

// Orientation products are taken in 128 bits, so no rounding enters the sign tests.
__extension__ using Wide = __int128;

struct Edge {
    GridPoint A;
    GridPoint B;
    // The grid cells that the edge's bounding box covers, filled in before bucketing.
    std::int64_t MinCol = 0, MaxCol = 0, MinRow = 0, MaxRow = 0;
};

// Returns 1 when o, a, b turn counter-clockwise (with Y up), -1 when they turn clockwise, and 0
// when they are collinear.
int Orientation(const GridPoint& o, const GridPoint& a, const GridPoint& b) {
    const Wide cross = Wide(a.X - o.X) * Wide(b.Y - o.Y) - Wide(a.Y - o.Y) * Wide(b.X - o.X);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// p lies on the closed segment a-b, given that the three are collinear.
bool WithinBox(const GridPoint& a, const GridPoint& b, const GridPoint& p) {
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
}

bool MeetImproperly(const Edge& s, const Edge& t) {
    const bool sharedA = s.A == t.A || s.A == t.B;
    const bool sharedB = s.B == t.A || s.B == t.B;
    if (sharedA && sharedB) {
        return true; // the same edge twice
    }
    if (sharedA || sharedB) {
        // One common end: wrong only when the other ends lie on the same ray from it.
        const GridPoint& common = sharedA ? s.A : s.B;
        const GridPoint& sOther = sharedA ? s.B : s.A;
        const GridPoint& tOther = t.A == common ? t.B : t.A;
        if (Orientation(common, sOther, tOther) != 0) {
            return false;
        }
        // A positive dot puts both other ends on the same ray, so the edges overlap. With common
        // (0,0) and sOther (2,0), tOther (5,0) gives 10 and fails, while (-5,0) gives -10 and the
        // edges merely meet end to end.
        const Wide dot = Wide(sOther.X - common.X) * Wide(tOther.X - common.X) +
                         Wide(sOther.Y - common.Y) * Wide(tOther.Y - common.Y);
        return dot > 0;
    }
    // When no end is shared, opposite signs on both sides mean a crossing. Otherwise, a zero with
    // the point inside the other segment's box means one end touches or lies along that segment,
    // as in a T.
    const int d1 = Orientation(t.A, t.B, s.A);
    const int d2 = Orientation(t.A, t.B, s.B);
    const int d3 = Orientation(s.A, s.B, t.A);
    const int d4 = Orientation(s.A, s.B, t.B);
    if (d1 * d2 < 0 && d3 * d4 < 0) {
        return true; // a proper crossing
    }
    return (d1 == 0 && WithinBox(t.A, t.B, s.A)) || (d2 == 0 && WithinBox(t.A, t.B, s.B)) ||
           (d3 == 0 && WithinBox(s.A, s.B, t.A)) || (d4 == 0 && WithinBox(s.A, s.B, t.B));
}

} // namespace

bool EdgesMeetOnlyAtEnds(const std::vector<GridPolygon>& polygons) {
    std::vector<Edge> edges;
    GridPoint low{INT64_MAX, INT64_MAX};
    GridPoint high{INT64_MIN, INT64_MIN};
    double totalLength = 0;
    for (const GridPolygon& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const GridPoint& a = polygon[i];
            // The modulo closes each polygon from its last vertex back to its first.
            const GridPoint& b = polygon[(i + 1) % polygon.size()];
            if (a == b) {
                return false;
            }
            edges.push_back({a, b});
            low = {std::min({low.X, a.X, b.X}), std::min({low.Y, a.Y, b.Y})};
            high = {std::max({high.X, a.X, b.X}), std::max({high.Y, a.Y, b.Y})};
            totalLength +=
                std::hypot(static_cast<double>(b.X - a.X), static_cast<double>(b.Y - a.Y));
        }
    }
    // Fewer than two edges leave no pair to test.
    if (edges.size() < 2) {
        return true;
    }
    // About one cell per edge, and no smaller than the mean edge, so that an edge spans few cells.
    const double n = static_cast<double>(edges.size());
    const double width = static_cast<double>(high.X - low.X) + 1;
    const double height = static_cast<double>(high.Y - low.Y) + 1;
    // For example, coordinates 0 to 99 give width 100. With 25 edges of total length 400, this
    // gives max(20, 16, 1) = 20, so there are 6 columns and 6 rows.
    const double cell = std::max({std::sqrt(width * height / n), totalLength / n, 1.0});
    const auto columns = static_cast<std::int64_t>(width / cell) + 1;
    const auto rows = static_cast<std::int64_t>(height / cell) + 1;
    // The clamp keeps a coordinate at the far edge in the last column.
    const auto column = [&](std::int64_t x) {
        return std::min(columns - 1,
                        static_cast<std::int64_t>(static_cast<double>(x - low.X) / cell));
    };
    const auto row = [&](std::int64_t y) {
        return std::min(rows - 1, static_cast<std::int64_t>(static_cast<double>(y - low.Y) / cell));
    };
    // The extra leading slot matters: after the prefix sum, counts[k] is where cell k's members
    // start and counts[k+1] is where they end.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns * rows) + 1, 0);
    for (Edge& e : edges) {
        e.MinCol = column(std::min(e.A.X, e.B.X));
        e.MaxCol = column(std::max(e.A.X, e.B.X));
        e.MinRow = row(std::min(e.A.Y, e.B.Y));
        e.MaxRow = row(std::max(e.A.Y, e.B.Y));
        for (std::int64_t r = e.MinRow; r <= e.MaxRow; ++r) {
            for (std::int64_t c = e.MinCol; c <= e.MaxCol; ++c) {
                ++counts[static_cast<std::size_t>(r * columns + c) + 1];
            }
        }
    }
    for (std::size_t i = 1; i < counts.size(); ++i) {
        counts[i] += counts[i - 1];
    }
    std::vector<std::uint32_t> members(counts.back());
    // fill starts at each cell's start and advances as that cell's members are placed.
    std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
    for (std::uint32_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        for (std::int64_t r = e.MinRow; r <= e.MaxRow; ++r) {
            for (std::int64_t c = e.MinCol; c <= e.MaxCol; ++c) {
                members[fill[static_cast<std::size_t>(r * columns + c)]++] = i;
            }
        }
    }
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < columns; ++c) {
            const auto cellIndex = static_cast<std::size_t>(r * columns + c);
            for (std::uint32_t i = counts[cellIndex]; i < counts[cellIndex + 1]; ++i) {
                const Edge& s = edges[members[i]];
                for (std::uint32_t j = i + 1; j < counts[cellIndex + 1]; ++j) {
                    const Edge& t = edges[members[j]];
                    // Each pair once: in the first cell their boxes share.
                    if (std::max(s.MinCol, t.MinCol) != c || std::max(s.MinRow, t.MinRow) != r) {
                        continue;
                    }
                    if (MeetImproperly(s, t)) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

} // namespace vexo
