/*
 * Builds a uniform grid of square cells over the box of all contour segments and lists, for each
 * cell, the segments whose bounding boxes overlap it, in one flat array addressed by per-cell
 * start offsets. NearestDistance searches square rings of cells outward from the query point's
 * cell until no farther ring can do better. RayDistance tests only the cells under the ray's box.
 * Both only read what the constructor built.
 */
#include "core/medial/segment_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexo {

namespace {
constexpr double Infinity = std::numeric_limits<double>::infinity();
} // namespace

// Projects p onto the line through a and b and clamps the parameter to [0, 1], so points past an
// end measure to that end; for p = (2, 1), a = (0, 0), b = (4, 0): t = 8 / 16 = 0.5, foot (2, 0),
// distance 1.
double DistanceToSegment(const ContourPoint& p, const ContourPoint& a, const ContourPoint& b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    if (lengthSquared > 0) {
        t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

SegmentIndex::SegmentIndex(const std::vector<Contour>& contours) {
    double maxX = -Infinity;
    double maxY = -Infinity;
    minX_ = minY_ = Infinity;
    double totalLength = 0;
    for (const Contour& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const ContourPoint& a = contour[i];
            // The modulo wraps the last point back to the first, closing each contour; a one-point
            // contour gives a segment of length zero.
            const ContourPoint& b = contour[(i + 1) % contour.size()];
            segments_.push_back({a, b});
            minX_ = std::min(minX_, a.X);
            minY_ = std::min(minY_, a.Y);
            maxX = std::max(maxX, a.X);
            maxY = std::max(maxY, a.Y);
            totalLength += std::hypot(b.X - a.X, b.Y - a.Y);
        }
    }
    if (segments_.empty()) {
        minX_ = minY_ = 0;
        // With no segments, one empty cell (offsets 0 and 0) under the default single column and
        // row keeps the offsets in range.
        cellStart_.assign(2, 0);
        return;
    }
    const double n = static_cast<double>(segments_.size());
    const double width = maxX - minX_;
    const double height = maxY - minY_;
    // The cell side is the largest of three estimates, and the tiny floor keeps it above zero when
    // all points coincide: a 10 by 10 square of four edges gives 5, 10 and 2.5, so a cell of 10
    // and 2 columns by 2 rows.
    cell_ = std::max(
        {std::sqrt(width * height / n), totalLength / n, std::max(width, height) / n, 1e-300});
    columns_ = static_cast<std::size_t>(width / cell_) + 1;
    rows_ = static_cast<std::size_t>(height / cell_) + 1;
    // A counting sort: each segment adds one to every cell its box covers, one slot ahead, so the
    // prefix sums turn counts[i] into cell i's start and counts.back() into the total.
    std::vector<std::uint32_t> counts(columns_ * rows_ + 1, 0);
    const auto forCells = [this](const Seg& s, auto&& visit) {
        const std::size_t c0 = Column(std::min(s.A.X, s.B.X));
        const std::size_t c1 = Column(std::max(s.A.X, s.B.X));
        const std::size_t r0 = Row(std::min(s.A.Y, s.B.Y));
        const std::size_t r1 = Row(std::max(s.A.Y, s.B.Y));
        for (std::size_t r = r0; r <= r1; ++r) {
            for (std::size_t c = c0; c <= c1; ++c) {
                visit(r * columns_ + c);
            }
        }
    };
    for (const Seg& s : segments_) {
        forCells(s, [&](std::size_t cellIndex) { ++counts[cellIndex + 1]; });
    }
    for (std::size_t i = 1; i < counts.size(); ++i) {
        counts[i] += counts[i - 1];
    }
    members_.resize(counts.back());
    std::vector<std::uint32_t> fill(counts.begin(), counts.end() - 1);
    for (std::uint32_t i = 0; i < segments_.size(); ++i) {
        forCells(segments_[i], [&](std::size_t cellIndex) { members_[fill[cellIndex]++] = i; });
    }
    cellStart_ = std::move(counts);
}

std::size_t SegmentIndex::Column(double x) const {
    const double c = std::floor((x - minX_) / cell_);
    // Points outside the box are clamped to the first or last column, so any finite query maps to
    // a valid cell.
    return c <= 0 ? 0 : std::min(columns_ - 1, static_cast<std::size_t>(c));
}

std::size_t SegmentIndex::Row(double y) const {
    const double r = std::floor((y - minY_) / cell_);
    return r <= 0 ? 0 : std::min(rows_ - 1, static_cast<std::size_t>(r));
}

double SegmentIndex::NearestDistance(const ContourPoint& p) const {
    if (segments_.empty()) {
        return Infinity;
    }
    // Rings of cells around p's cell; a ring k cells out is at least (k - 1) cells away from p.
    const auto pc = static_cast<std::int64_t>(Column(p.X));
    const auto pr = static_cast<std::int64_t>(Row(p.Y));
    // How far p lies outside the grid's box: no cell is nearer.
    const double outside = std::hypot(
        std::max({minX_ - p.X, 0.0, p.X - (minX_ + cell_ * static_cast<double>(columns_))}),
        std::max({minY_ - p.Y, 0.0, p.Y - (minY_ + cell_ * static_cast<double>(rows_))}));
    const auto maxRing = static_cast<std::int64_t>(std::max(columns_, rows_));
    double best = Infinity;
    for (std::int64_t ring = 0; ring <= maxRing; ++ring) {
        // A ring k cells out lies at least (k - 1) cells from p, and no cell is nearer than
        // outside; once that bound exceeds best, no farther ring can improve it.
        if (ring > 0 && std::max(outside, static_cast<double>(ring - 1) * cell_) > best) {
            break;
        }
        for (std::int64_t r = pr - ring; r <= pr + ring; ++r) {
            if (r < 0 || r >= static_cast<std::int64_t>(rows_)) {
                continue;
            }
            const bool edgeRow = r == pr - ring || r == pr + ring;
            // Only a ring's top and bottom rows are walked in full; rows between visit just
            // columns pc - ring and pc + ring.
            for (std::int64_t c = pc - ring; c <= pc + ring; c += edgeRow ? 1 : 2 * ring) {
                if (c >= 0 && c < static_cast<std::int64_t>(columns_)) {
                    const auto cellIndex =
                        static_cast<std::size_t>(r) * columns_ + static_cast<std::size_t>(c);
                    for (std::uint32_t i = cellStart_[cellIndex]; i < cellStart_[cellIndex + 1];
                         ++i) {
                        const Seg& s = segments_[members_[i]];
                        best = std::min(best, DistanceToSegment(p, s.A, s.B));
                    }
                }
                // Ring zero is p's own cell, where the step would be 0.
                if (ring == 0) {
                    break;
                }
            }
        }
    }
    return best;
}

double SegmentIndex::RayDistance(const ContourPoint& p, double dx, double dy,
                                 double maxDistance) const {
    if (segments_.empty() || !(maxDistance > 0)) {
        return Infinity;
    }
    // The cells covering the box from p to q, the farthest reachable point, hold every segment the
    // ray can meet.
    const ContourPoint q{p.X + dx * maxDistance, p.Y + dy * maxDistance};
    const std::size_t c0 = Column(std::min(p.X, q.X));
    const std::size_t c1 = Column(std::max(p.X, q.X));
    const std::size_t r0 = Row(std::min(p.Y, q.Y));
    const std::size_t r1 = Row(std::max(p.Y, q.Y));
    double best = Infinity;
    for (std::size_t r = r0; r <= r1; ++r) {
        for (std::size_t c = c0; c <= c1; ++c) {
            const std::size_t cellIndex = r * columns_ + c;
            for (std::uint32_t i = cellStart_[cellIndex]; i < cellStart_[cellIndex + 1]; ++i) {
                const Seg& s = segments_[members_[i]];
                // p + t (dx, dy) = A + u (B - A), solved for t >= 0 and 0 <= u <= 1.
                const double ex = s.B.X - s.A.X;
                const double ey = s.B.Y - s.A.Y;
                const double denominator = dx * ey - dy * ex;
                if (denominator == 0) {
                    continue;
                }
                const double wx = s.A.X - p.X;
                const double wy = s.A.Y - p.Y;
                const double t = (wx * ey - wy * ex) / denominator;
                const double u = (wx * dy - wy * dx) / denominator;
                if (t >= 0 && t <= maxDistance && u >= 0 && u <= 1) {
                    best = std::min(best, t);
                }
            }
        }
    }
    return best;
}

} // namespace vexo
