// Boost.Polygon's Voronoi diagram of the region's edges, its check, and the inside edges sampled
// into polylines with radii.
#include "core/medial/voronoi_axis.h"

#include <boost/polygon/voronoi.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/medial/segment_index.h"

namespace vexo {

namespace {

namespace bp = boost::polygon;
using Diagram = bp::voronoi_diagram<double>;
using VEdge = Diagram::edge_type;
using VCell = Diagram::cell_type;
using VVertex = Diagram::vertex_type;

// A curved edge or a radius is never cut into more pieces than this, whatever the tolerance.
constexpr double MaxPieces = 4096;
constexpr int MaxBisections = 12;
// A vertex may be this much (grid units) nearer to or farther from a site than from another.
constexpr double VertexSlack = 1e-3;

// An outline edge as a Voronoi site, directed so that the region is on its left.
struct Site {
    ContourPoint A;
    ContourPoint B;
};

// Where the outline passes through a vertex: the vertices before and after it.
struct Passage {
    std::uint64_t Key = 0;
    ContourPoint Prev;
    ContourPoint Next;
};

std::uint64_t KeyOf(const ContourPoint& p) {
    return (static_cast<std::uint64_t>(p.X) << 32) | static_cast<std::uint64_t>(p.Y);
}

ContourPoint ToPoint(const GridPoint& p) {
    return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

class AxisBuilder {
public:
    AxisBuilder(const GridRegion& region, double tolerance, bool keepSecondary)
        : tolerance_(tolerance), keepSecondary_(keepSecondary) {
        bp::voronoi_builder<std::int32_t> builder;
        for (const GridPolygon& polygon : region.Polygons) {
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const GridPoint& prev = polygon[(i + polygon.size() - 1) % polygon.size()];
                const GridPoint& a = polygon[i];
                const GridPoint& b = polygon[(i + 1) % polygon.size()];
                builder.insert_segment(
                    static_cast<std::int32_t>(a.X), static_cast<std::int32_t>(a.Y),
                    static_cast<std::int32_t>(b.X), static_cast<std::int32_t>(b.Y));
                sites_.push_back({ToPoint(a), ToPoint(b)});
                passages_.push_back({KeyOf(ToPoint(a)), ToPoint(prev), ToPoint(b)});
            }
        }
        std::sort(passages_.begin(), passages_.end(),
                  [](const Passage& p, const Passage& q) { return p.Key < q.Key; });
        builder.construct(&diagram_);
    }

    Result<MedialAxis> Build() {
        if (!StructureIsConsistent()) {
            return Status::Fail(StatusKind::Generator,
                                "The Voronoi diagram of the outline is inconsistent");
        }
        nodeOf_.assign(diagram_.num_vertices(), NoNode);
        for (const VEdge& e : diagram_.edges()) {
            if (&e > e.twin() || !IsInside(e) || (e.is_secondary() && !keepSecondary_)) {
                continue;
            }
            const std::uint32_t from = NodeOf(*e.vertex0(), e);
            const std::uint32_t to = NodeOf(*e.vertex1(), e);
            if (from == NoNode || to == NoNode) {
                return Status::Fail(StatusKind::Generator,
                                    "A Voronoi vertex is not equally far from its sites");
            }
            MedialEdge edge{from, to, {}, e.is_secondary()};
            Sample(e, edge.Points);
            axis_.Edges.push_back(std::move(edge));
        }
        return std::move(axis_);
    }

private:
    static constexpr std::uint32_t NoNode = UINT32_MAX;

    bool StructureIsConsistent() const {
        for (const VVertex& v : diagram_.vertices()) {
            if (!std::isfinite(v.x()) || !std::isfinite(v.y()) || v.incident_edge() == nullptr ||
                v.incident_edge()->vertex0() != &v) {
                return false;
            }
        }
        for (const VEdge& e : diagram_.edges()) {
            if (e.twin() == nullptr || e.twin()->twin() != &e || e.next() == nullptr ||
                e.prev() == nullptr || e.next()->prev() != &e || e.prev()->next() != &e ||
                e.next()->cell() != e.cell() || e.next()->vertex0() != e.vertex1() ||
                e.cell() == nullptr || e.cell()->source_index() >= sites_.size()) {
                return false;
            }
        }
        return true;
    }

    const Site& SiteOf(const VCell& c) const { return sites_[c.source_index()]; }

    ContourPoint PointOf(const VCell& c) const {
        const Site& s = SiteOf(c);
        return c.source_category() == bp::SOURCE_CATEGORY_SEGMENT_START_POINT ? s.A : s.B;
    }

    double DistanceToSite(const ContourPoint& p, const VCell& c) const {
        if (c.contains_segment()) {
            return DistanceToSegment(p, SiteOf(c).A, SiteOf(c).B);
        }
        const ContourPoint q = PointOf(c);
        return std::hypot(p.X - q.X, p.Y - q.Y);
    }

    // Which side of a segment site p lies on: inside is on the left.
    bool LeftOf(const VCell& c, const ContourPoint& p) const {
        const Site& s = SiteOf(c);
        return Cross(s.B.X - s.A.X, s.B.Y - s.A.Y, p.X - s.A.X, p.Y - s.A.Y) > 0;
    }

    // Whether direction d leaves the outline vertex v into the region: inside the corner of one
    // of the outline's passages through v.
    bool IntoRegion(const ContourPoint& v, double dx, double dy) const {
        const std::uint64_t key = KeyOf(v);
        auto it = std::lower_bound(passages_.begin(), passages_.end(), key,
                                   [](const Passage& p, std::uint64_t k) { return p.Key < k; });
        for (; it != passages_.end() && it->Key == key; ++it) {
            const double ax = v.X - it->Prev.X;
            const double ay = v.Y - it->Prev.Y;
            const double bx = it->Next.X - v.X;
            const double by = it->Next.Y - v.Y;
            const bool leftOfIn = Cross(ax, ay, dx, dy) > 0;
            const bool leftOfOut = Cross(bx, by, dx, dy) > 0;
            const double turn = Cross(ax, ay, bx, by);
            // A left turn is a convex corner (inside both half-planes); a right turn a reflex one.
            const bool inside = turn > 0   ? leftOfIn && leftOfOut
                                : turn < 0 ? leftOfIn || leftOfOut
                                           : leftOfIn && ax * bx + ay * by > 0;
            if (inside) {
                return true;
            }
        }
        return false;
    }

    // An edge never crosses the outline (only its ends can touch it), so one of its inner
    // points decides. The chord's midpoint lies on the edge's side of both sites.
    bool IsInside(const VEdge& e) const {
        if (!e.is_finite()) {
            return false;
        }
        const ContourPoint p{(e.vertex0()->x() + e.vertex1()->x()) / 2,
                             (e.vertex0()->y() + e.vertex1()->y()) / 2};
        if (e.cell()->contains_segment()) {
            return LeftOf(*e.cell(), p);
        }
        if (e.twin()->cell()->contains_segment()) {
            return LeftOf(*e.twin()->cell(), p);
        }
        const ContourPoint v = PointOf(*e.cell());
        return IntoRegion(v, p.X - v.X, p.Y - v.Y);
    }

    // The node of a Voronoi vertex, made on first use after checking that every site around it
    // is equally far; NoNode when one is not.
    std::uint32_t NodeOf(const VVertex& v, const VEdge& e) {
        const auto index = static_cast<std::size_t>(&v - &diagram_.vertices()[0]);
        if (nodeOf_[index] != NoNode) {
            return nodeOf_[index];
        }
        const ContourPoint p{v.x(), v.y()};
        const double radius = DistanceToSite(p, *e.cell());
        const double slack = VertexSlack + 1e-9 * radius;
        const VEdge* around = v.incident_edge();
        std::size_t steps = 0;
        do {
            if (std::fabs(DistanceToSite(p, *around->cell()) - radius) > slack ||
                ++steps > diagram_.num_edges()) {
                return NoNode;
            }
            around = around->rot_next();
        } while (around != v.incident_edge());
        nodeOf_[index] = static_cast<std::uint32_t>(axis_.Nodes.size());
        axis_.Nodes.push_back({p.X, p.Y, radius});
        return nodeOf_[index];
    }

    void Sample(const VEdge& e, std::vector<MedialPoint>& points) const {
        const MedialPoint& first = axis_.Nodes[nodeOf_[Index(*e.vertex0())]];
        const MedialPoint& last = axis_.Nodes[nodeOf_[Index(*e.vertex1())]];
        points.push_back(first);
        const VCell& cell = *e.cell();
        const VCell& other = *e.twin()->cell();
        if (e.is_curved()) {
            const bool pointFirst = cell.contains_point();
            SampleParabola(PointOf(pointFirst ? cell : other), SiteOf(pointFirst ? other : cell),
                           first, last, points);
        } else if (!(cell.contains_segment() && other.contains_segment())) {
            // Straight, but the radius grows like a hyperbola when a point site is involved.
            Bisect(first, last, cell, 0, points);
        }
        points.push_back(last);
    }

    std::size_t Index(const VVertex& v) const {
        return static_cast<std::size_t>(&v - &diagram_.vertices()[0]);
    }

    // Points between a and b (exclusive) along the straight edge until the radius, taken linearly
    // between two samples, is within the tolerance.
    void Bisect(const MedialPoint& a, const MedialPoint& b, const VCell& cell, int depth,
                std::vector<MedialPoint>& points) const {
        if (depth >= MaxBisections) {
            return;
        }
        const ContourPoint mid{(a.X + b.X) / 2, (a.Y + b.Y) / 2};
        const double radius = DistanceToSite(mid, cell);
        if (std::fabs(radius - (a.Radius + b.Radius) / 2) <= tolerance_) {
            return;
        }
        const MedialPoint m{mid.X, mid.Y, radius};
        Bisect(a, m, cell, depth + 1, points);
        points.push_back(m);
        Bisect(m, b, cell, depth + 1, points);
    }

    // The parabola of points as far from the focus as from the segment's line, sampled evenly
    // along the line: a chord of x-length h strays by h^2 / (8 fy) from a parabola whose focus is
    // fy from its directrix. The radius taken linearly along the chord is its height above the
    // line, while a point on the chord is nearer to the focus than that by up to twice its
    // distance from the curve: chords stray by half the tolerance.
    void SampleParabola(const ContourPoint& focus, const Site& segment, const MedialPoint& first,
                        const MedialPoint& last, std::vector<MedialPoint>& points) const {
        const double length = std::hypot(segment.B.X - segment.A.X, segment.B.Y - segment.A.Y);
        const double ux = (segment.B.X - segment.A.X) / length;
        const double uy = (segment.B.Y - segment.A.Y) / length;
        const auto along = [&](double x, double y) {
            return (x - segment.A.X) * ux + (y - segment.A.Y) * uy;
        };
        const auto across = [&](double x, double y) {
            return Cross(ux, uy, x - segment.A.X, y - segment.A.Y);
        };
        const double fx = along(focus.X, focus.Y);
        const double fy = across(focus.X, focus.Y);
        if (!(fy > 0) || !(length > 0)) {
            return; // the edge is too near the outline to bend measurably
        }
        const double x0 = along(first.X, first.Y);
        const double x1 = along(last.X, last.Y);
        const double pieces =
            std::min(MaxPieces, std::ceil(std::fabs(x1 - x0) / std::sqrt(4 * fy * tolerance_)));
        for (double k = 1; k < pieces; ++k) {
            const double x = x0 + (x1 - x0) * k / pieces;
            const double y = ((x - fx) * (x - fx) + fy * fy) / (2 * fy);
            points.push_back({segment.A.X + x * ux - y * uy, segment.A.Y + x * uy + y * ux, y});
        }
    }

    double tolerance_;
    bool keepSecondary_;
    std::vector<Site> sites_;
    std::vector<Passage> passages_;
    Diagram diagram_;
    std::vector<std::uint32_t> nodeOf_;
    MedialAxis axis_;
};

} // namespace

Result<MedialAxis> InsideVoronoiAxis(const GridRegion& region, double tolerance,
                                     bool keepSecondary) {
    AxisBuilder builder(region, tolerance, keepSecondary);
    return builder.Build();
}

} // namespace vexo
