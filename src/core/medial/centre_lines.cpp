// The axis as a graph of branches (chains between nodes that are not of degree 2), pruned,
// merged at crossings, and walked into strokes.
#include "core/medial/centre_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/medial/segment_index.h"

namespace vexo {

namespace {

using Polyline = std::vector<MedialPoint>;

constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();
// Pruning strips one level of spurs per pass; real glyphs need a handful.
constexpr int MaxPrunePasses = 1000;
// A spur's free end is narrower than this share of its junction's disc; a wider end is a stroke's
// when it reaches at least MinStrokeReach junction radii beyond the junction's disc.
constexpr double SpurTipShare = 0.5;
constexpr double MinStrokeReach = 0.25;
// A dot's ring: its radius as a share of the blob's, and its points.
constexpr double DotRingShare = 0.5;
constexpr int DotRingPoints = 24;
// An open end is extended at most this many of its radii to reach the outline.
constexpr double MaxExtension = 4;

double Apart(const MedialPoint& a, const MedialPoint& b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

double Length(const Polyline& points) {
    double length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Apart(points[i - 1], points[i]);
    }
    return length;
}

// How far the discs along points reach beyond the disc of centre, in centre radii.
double ReachBeyond(const MedialPoint& centre, Polyline::const_iterator first,
                   Polyline::const_iterator last) {
    if (!(centre.Radius > 0)) {
        return std::numeric_limits<double>::infinity();
    }
    double reach = 0;
    for (auto it = first; it != last; ++it) {
        reach = std::max(reach, Apart(*it, centre) + it->Radius - centre.Radius);
    }
    return reach / centre.Radius;
}

struct Branch {
    std::uint32_t A = 0;
    std::uint32_t B = 0;
    Polyline Points; // from A to B
    bool Alive = true;

    void Reverse() {
        std::swap(A, B);
        std::reverse(Points.begin(), Points.end());
    }
};

struct Node {
    MedialPoint At;
    std::vector<std::uint32_t> Branches; // a branch from the node back to it appears twice
    bool Dot = false;                    // all that is left of a round blob
};

// One end of a branch: (branch << 1) | 1 for its B end.
using Slot = std::uint32_t;
Slot SlotOf(std::uint32_t branch, bool endB) {
    return (branch << 1) | (endB ? 1u : 0u);
}

class AxisGraph {
public:
    explicit AxisGraph(const MedialAxis& axis) {
        for (const MedialPoint& p : axis.Nodes) {
            nodes_.push_back({p, {}, false});
        }
        for (const MedialEdge& e : axis.Edges) {
            if (e.Secondary || e.From == e.To) {
                continue;
            }
            const auto id = static_cast<std::uint32_t>(branches_.size());
            branches_.push_back({e.From, e.To, e.Points, true});
            nodes_[e.From].Branches.push_back(id);
            nodes_[e.To].Branches.push_back(id);
        }
        for (std::uint32_t n = 0; n < nodes_.size(); ++n) {
            Dissolve(n);
        }
    }

    void Prune(double ratio) {
        for (int pass = 0; pass < MaxPrunePasses; ++pass) {
            std::vector<std::uint32_t> doomed;
            for (std::uint32_t b = 0; b < branches_.size(); ++b) {
                const std::uint32_t junction = JunctionOfSpur(b);
                if (junction != None && IsSpur(b, junction, ratio)) {
                    doomed.push_back(b);
                }
            }
            if (doomed.empty()) {
                break;
            }
            for (std::uint32_t b : doomed) {
                Remove(b);
            }
            // A junction that lost every branch at once was the centre of a blob.
            for (std::uint32_t b : doomed) {
                const std::uint32_t junction = Junction(b);
                nodes_[junction].Dot = Degree(junction) == 0 && nodes_[junction].At.Radius > 0;
            }
            for (std::uint32_t b : doomed) {
                Dissolve(branches_[b].A);
                Dissolve(branches_[b].B);
            }
        }
        PruneLonePaths(ratio);
    }

    // At a crossing the axis splits into two junctions joined by a short bridge; junctions that
    // lie inside each other's discs become one.
    void MergeCrossings() {
        for (bool merged = true; merged;) {
            merged = false;
            for (std::uint32_t b = 0; b < branches_.size(); ++b) {
                const Branch& bridge = branches_[b];
                if (!bridge.Alive || bridge.A == bridge.B || Degree(bridge.A) < 3 ||
                    Degree(bridge.B) < 3 ||
                    Length(bridge.Points) >=
                        std::min(nodes_[bridge.A].At.Radius, nodes_[bridge.B].At.Radius)) {
                    continue;
                }
                Contract(b);
                merged = true;
            }
        }
    }

    std::vector<CentreStroke> Strokes(double joinTurn, const SegmentIndex& outline) {
        PairAtJunctions(joinTurn);
        std::vector<CentreStroke> strokes;
        visited_.assign(branches_.size(), false);
        // Open strokes start at an end that continues nowhere; what is left are closed loops.
        for (std::uint32_t b = 0; b < branches_.size(); ++b) {
            for (bool endB : {false, true}) {
                if (branches_[b].Alive && !visited_[b] && partner_[SlotOf(b, endB)] == None) {
                    strokes.push_back(Walk(b, endB, outline));
                }
            }
        }
        for (std::uint32_t b = 0; b < branches_.size(); ++b) {
            if (branches_[b].Alive && !visited_[b]) {
                strokes.push_back(Walk(b, false, outline));
            }
        }
        for (const Node& n : nodes_) {
            if (n.Dot) {
                strokes.push_back(DotRing(n.At));
            }
        }
        return strokes;
    }

private:
    std::size_t Degree(std::uint32_t n) const { return nodes_[n].Branches.size(); }

    // The junction end of a branch that leads from a junction to a free end, or None.
    std::uint32_t JunctionOfSpur(std::uint32_t b) const {
        const Branch& branch = branches_[b];
        if (!branch.Alive || branch.A == branch.B) {
            return None;
        }
        if (Degree(branch.A) == 1 && Degree(branch.B) >= 3) {
            return branch.B;
        }
        if (Degree(branch.B) == 1 && Degree(branch.A) >= 3) {
            return branch.A;
        }
        return None;
    }

    // A spur runs from its junction into the outline: its free end comes near the outline (a
    // corner, or what is left of a tree of corner spurs) and it reaches little beyond the
    // junction's disc. A branch whose free end stays wide is a stroke that ends there (the apex
    // of a pointed letter, a stub) unless it hardly leaves the junction's disc at all.
    bool IsSpur(std::uint32_t b, std::uint32_t junction, double ratio) const {
        const Branch& branch = branches_[b];
        const MedialPoint& tip =
            branch.A == junction ? branch.Points.back() : branch.Points.front();
        const MedialPoint& centre = nodes_[junction].At;
        const double reach = ReachBeyond(centre, branch.Points.begin(), branch.Points.end());
        return reach < (tip.Radius < SpurTipShare * centre.Radius ? ratio : MinStrokeReach);
    }

    // The end of a removed spur that was its junction: the one with the larger radius.
    std::uint32_t Junction(std::uint32_t b) const {
        const Branch& branch = branches_[b];
        return nodes_[branch.A].At.Radius >= nodes_[branch.B].At.Radius ? branch.A : branch.B;
    }

    void Detach(std::uint32_t n, std::uint32_t b) {
        std::vector<std::uint32_t>& list = nodes_[n].Branches;
        const auto it = std::find(list.begin(), list.end(), b);
        if (it != list.end()) {
            list.erase(it);
        }
    }

    void Remove(std::uint32_t b) {
        branches_[b].Alive = false;
        Detach(branches_[b].A, b);
        Detach(branches_[b].B, b);
    }

    // Joins the two branches of a node of degree 2 into one.
    void Dissolve(std::uint32_t n) {
        std::vector<std::uint32_t>& list = nodes_[n].Branches;
        if (list.size() != 2 || list[0] == list[1]) {
            return;
        }
        const std::uint32_t first = list[0];
        const std::uint32_t second = list[1];
        Branch& x = branches_[first];
        Branch& y = branches_[second];
        if (x.B != n) {
            x.Reverse();
        }
        if (y.A != n) {
            y.Reverse();
        }
        x.Points.insert(x.Points.end(), y.Points.begin() + 1, y.Points.end());
        x.B = y.B;
        y.Alive = false;
        y.Points.clear();
        std::vector<std::uint32_t>& far = nodes_[x.B].Branches;
        *std::find(far.begin(), far.end(), second) = first;
        list.clear();
    }

    // A component that is one path: kept whole, or a dot at its widest point when neither half
    // reaches beyond that point's disc by the prune ratio.
    void PruneLonePaths(double ratio) {
        for (std::uint32_t b = 0; b < branches_.size(); ++b) {
            Branch& branch = branches_[b];
            if (!branch.Alive || branch.A == branch.B || Degree(branch.A) != 1 ||
                Degree(branch.B) != 1) {
                continue;
            }
            const auto widest = std::max_element(
                branch.Points.begin(), branch.Points.end(),
                [](const MedialPoint& p, const MedialPoint& q) { return p.Radius < q.Radius; });
            if (ReachBeyond(*widest, branch.Points.begin(), widest) < ratio &&
                ReachBeyond(*widest, widest, branch.Points.end()) < ratio) {
                const MedialPoint centre = *widest;
                Remove(b);
                nodes_[branch.A].At = centre;
                nodes_[branch.A].Dot = true;
            }
        }
    }

    void Contract(std::uint32_t b) {
        const std::uint32_t keep = branches_[b].A;
        const std::uint32_t gone = branches_[b].B;
        MedialPoint at{(nodes_[keep].At.X + nodes_[gone].At.X) / 2,
                       (nodes_[keep].At.Y + nodes_[gone].At.Y) / 2,
                       std::max(nodes_[keep].At.Radius, nodes_[gone].At.Radius)};
        Remove(b);
        for (std::uint32_t other : nodes_[gone].Branches) {
            Branch& branch = branches_[other];
            // A loop from gone to gone is listed twice: move one end each time.
            if (branch.A == gone) {
                branch.A = keep;
            } else if (branch.B == gone) {
                branch.B = keep;
            }
            nodes_[keep].Branches.push_back(other);
        }
        nodes_[gone].Branches.clear();
        nodes_[keep].At = at;
        for (std::uint32_t other : nodes_[keep].Branches) {
            Branch& branch = branches_[other];
            if (branch.A == keep) {
                branch.Points.front() = at;
            }
            if (branch.B == keep) {
                branch.Points.back() = at;
            }
        }
    }

    // The direction in which a branch leaves its end: towards its point about two radii of the
    // node away, past the bend that junctions put into the axis.
    std::pair<double, double> Departure(std::uint32_t b, bool endB) const {
        const Polyline& points = branches_[b].Points;
        const MedialPoint& from = endB ? points.back() : points.front();
        const double wanted = 2 * from.Radius;
        MedialPoint to = from;
        double walked = 0;
        for (std::size_t i = 1; i < points.size() && walked < wanted; ++i) {
            const MedialPoint& p = endB ? points[points.size() - 1 - i] : points[i];
            walked += Apart(p, to);
            to = p;
        }
        const double length = Apart(from, to);
        if (!(length > 0)) {
            return {1, 0};
        }
        return {(to.X - from.X) / length, (to.Y - from.Y) / length};
    }

    // At every junction, the branches that run on most nearly straight are paired, best first.
    void PairAtJunctions(double joinTurn) {
        partner_.assign(2 * branches_.size(), None);
        const double straightEnough = -std::cos(joinTurn);
        for (std::uint32_t n = 0; n < nodes_.size(); ++n) {
            const std::vector<std::uint32_t>& list = nodes_[n].Branches;
            if (list.size() < 2) {
                continue;
            }
            std::vector<Slot> slots;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Branch& branch = branches_[list[i]];
                // The second listing of a loop is its B end.
                const bool endB =
                    branch.A != n ||
                    (branch.B == n && std::count(list.begin(), list.begin() + i, list[i]) > 0);
                slots.push_back(SlotOf(list[i], endB));
            }
            struct Pairing {
                double Cosine;
                Slot First;
                Slot Second;
            };
            std::vector<Pairing> pairings;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const auto [ix, iy] = Departure(slots[i] >> 1, (slots[i] & 1) != 0);
                for (std::size_t j = i + 1; j < slots.size(); ++j) {
                    const auto [jx, jy] = Departure(slots[j] >> 1, (slots[j] & 1) != 0);
                    const double cosine = ix * jx + iy * jy; // -1 runs straight on
                    if (cosine <= straightEnough || slots.size() == 2) {
                        pairings.push_back({cosine, slots[i], slots[j]});
                    }
                }
            }
            std::sort(pairings.begin(), pairings.end(),
                      [](const Pairing& p, const Pairing& q) { return p.Cosine < q.Cosine; });
            for (const Pairing& p : pairings) {
                if (partner_[p.First] == None && partner_[p.Second] == None) {
                    partner_[p.First] = p.Second;
                    partner_[p.Second] = p.First;
                }
            }
        }
    }

    CentreStroke Walk(std::uint32_t b, bool fromEndB, const SegmentIndex& outline) {
        CentreStroke stroke;
        const std::uint32_t startNode = fromEndB ? branches_[b].B : branches_[b].A;
        const bool startFree = Degree(startNode) == 1;
        bool endFree = false;
        while (true) {
            visited_[b] = true;
            const Polyline& points = branches_[b].Points;
            const std::size_t skip = stroke.Points.empty() ? 0 : 1;
            if (fromEndB) {
                stroke.Points.insert(stroke.Points.end(), points.rbegin() + skip, points.rend());
            } else {
                stroke.Points.insert(stroke.Points.end(), points.begin() + skip, points.end());
            }
            const Slot next = partner_[SlotOf(b, !fromEndB)];
            if (next == None) {
                endFree = Degree(fromEndB ? branches_[b].A : branches_[b].B) == 1;
                break;
            }
            if (visited_[next >> 1]) {
                break; // back at the start of a closed stroke
            }
            b = next >> 1;
            fromEndB = (next & 1) != 0;
        }
        if (startFree) {
            std::reverse(stroke.Points.begin(), stroke.Points.end());
            ExtendEnd(stroke.Points, outline);
            std::reverse(stroke.Points.begin(), stroke.Points.end());
        }
        if (endFree) {
            ExtendEnd(stroke.Points, outline);
        }
        return stroke;
    }

    // A round blob (the dot of an i, a full stop) is drawn as a small ring half its radius
    // across: a pen as wide as the blob's stems then fills it, and a fine tool still leaves a
    // visible dot rather than a single plunge.
    static CentreStroke DotRing(const MedialPoint& centre) {
        CentreStroke ring;
        const double radius = centre.Radius * DotRingShare;
        for (int i = 0; i <= DotRingPoints; ++i) {
            const double angle = 2 * M_PI * (i % DotRingPoints) / DotRingPoints;
            ring.Points.push_back({centre.X + radius * std::cos(angle),
                                   centre.Y + radius * std::sin(angle), centre.Radius - radius});
        }
        return ring;
    }

    // The axis stops about one radius short of a stroke's end: it goes on along its last
    // direction to the outline.
    static void ExtendEnd(Polyline& points, const SegmentIndex& outline) {
        const MedialPoint end = points.back();
        if (!(end.Radius > 0) || points.size() < 2) {
            return;
        }
        MedialPoint back = end;
        double walked = 0;
        for (std::size_t i = points.size() - 1; i-- > 0 && walked < end.Radius;) {
            walked += Apart(points[i], back);
            back = points[i];
        }
        const double length = Apart(end, back);
        if (!(length > 0)) {
            return;
        }
        const double dx = (end.X - back.X) / length;
        const double dy = (end.Y - back.Y) / length;
        const double reach = outline.RayDistance({end.X, end.Y}, dx, dy, MaxExtension * end.Radius);
        if (std::isfinite(reach) && reach > 0) {
            points.push_back({end.X + dx * reach, end.Y + dy * reach, 0});
        }
    }

    std::vector<Node> nodes_;
    std::vector<Branch> branches_;
    std::vector<Slot> partner_;
    std::vector<bool> visited_;
};

} // namespace

std::vector<CentreStroke> CentreLines(const MedialAxis& axis, const CentreLineOptions& options) {
    AxisGraph graph(axis);
    graph.Prune(options.PruneRatio);
    graph.MergeCrossings();
    const SegmentIndex outline(axis.Boundary);
    return graph.Strokes(options.JoinTurn, outline);
}

} // namespace vexo
