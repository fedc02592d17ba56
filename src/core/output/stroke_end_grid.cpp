#include "core/output/stroke_end_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexo {

namespace {

constexpr std::uint32_t NoEnd = std::numeric_limits<std::uint32_t>::max();
// The cells are sized again for the ends still unused once this share of them is left, so that a
// late search does not widen over rings of emptied cells.
constexpr std::size_t RefillShare = 4;

} // namespace

StrokeEndGrid::StrokeEndGrid(const std::vector<StrokeEnds>& strokes, const PlanePoint& from)
    : strokes_(strokes), used_(strokes.size(), 0), strokesLeft_(strokes.size()) {
    double maxX = from.X;
    double maxY = from.Y;
    minX_ = from.X;
    minY_ = from.Y;
    for (const StrokeEnds& s : strokes) {
        for (const PlanePoint& p : {s.Start, s.Finish}) {
            minX_ = std::min(minX_, p.X);
            maxX = std::max(maxX, p.X);
            minY_ = std::min(minY_, p.Y);
            maxY = std::max(maxY, p.Y);
        }
    }
    width_ = maxX - minX_;
    height_ = maxY - minY_;
    Fill(strokes.size());
}

// Square cells over the whole box, about one per unused end.
void StrokeEndGrid::Fill(std::size_t strokes) {
    const double ends = static_cast<double>(std::max<std::size_t>(2 * strokes, 1));
    cell_ = std::max({std::sqrt(width_ * height_ / ends), std::max(width_, height_) / ends, 1e-9});
    if (!std::isfinite(cell_)) {
        cell_ = 1; // non-finite ends: one cell holds them all, see Column
    }
    const double columns = std::floor(width_ / cell_) + 1;
    const double rows = std::floor(height_ / cell_) + 1;
    if (columns * rows <= 4 * ends + 4) {
        columns_ = static_cast<std::size_t>(columns);
        rows_ = static_cast<std::size_t>(rows);
    } else {
        columns_ = rows_ = 1; // a box that is not finite
    }
    cells_.assign(columns_ * rows_, Cell{});
    const auto cellOf = [this](const PlanePoint& p) { return Row(p.Y) * columns_ + Column(p.X); };
    for (std::size_t i = 0; i < strokes_.size(); ++i) {
        if (used_[i] == 0) {
            ++cells_[cellOf(strokes_[i].Start)].Live;
            ++cells_[cellOf(strokes_[i].Finish)].Live;
        }
    }
    std::uint32_t first = 0;
    for (Cell& c : cells_) {
        c.First = first;
        first += c.Live;
        c.Live = 0;
    }
    ends_.resize(first);
    for (std::size_t i = 0; i < strokes_.size(); ++i) {
        if (used_[i] == 0) {
            const auto end = static_cast<std::uint32_t>(2 * i);
            Cell& start = cells_[cellOf(strokes_[i].Start)];
            ends_[start.First + start.Live++] = end;
            Cell& finish = cells_[cellOf(strokes_[i].Finish)];
            ends_[finish.First + finish.Live++] = end + 1;
        }
    }
    filledFor_ = strokes;
}

std::size_t StrokeEndGrid::Column(double x) const {
    // Clamped, so a NaN or a point on the far edge still lands in a cell.
    const double c = std::floor((x - minX_) / cell_);
    return static_cast<std::size_t>(std::min(std::max(0.0, c), static_cast<double>(columns_ - 1)));
}

std::size_t StrokeEndGrid::Row(double y) const {
    const double r = std::floor((y - minY_) / cell_);
    return static_cast<std::size_t>(std::min(std::max(0.0, r), static_cast<double>(rows_ - 1)));
}

void StrokeEndGrid::Search(std::size_t cell, const PlanePoint& p, Nearest& nearest) {
    Cell& c = cells_[cell];
    std::uint32_t* ends = ends_.data() + c.First;
    for (std::uint32_t k = 0; k < c.Live;) {
        const std::uint32_t end = ends[k];
        if (used_[end / 2] != 0) {
            ends[k] = ends[--c.Live];
            continue;
        }
        ++k;
        const StrokeEnds& s = strokes_[end / 2];
        const PlanePoint& q = (end % 2) != 0 ? s.Finish : s.Start;
        // As Apart(p, q), with the square root only for ends that may be the nearest.
        const double square = SquaredApart(p, q);
        if (square > nearest.Beyond) {
            continue;
        }
        const double d = std::sqrt(square);
        if (d < nearest.Distance || (d == nearest.Distance && end < nearest.End)) {
            nearest.Distance = d;
            nearest.End = end;
            // Far enough above this square that its root cannot round down to d.
            nearest.Beyond = square * (1 + 1e-12);
        }
    }
}

StrokeStep StrokeEndGrid::TakeNearest(const PlanePoint& p) {
    if (strokesLeft_ * RefillShare < filledFor_) {
        Fill(strokesLeft_);
    }
    const std::size_t cx = Column(p.X);
    const std::size_t cy = Row(p.Y);
    const std::size_t limit = std::max(columns_, rows_);
    const double infinity = std::numeric_limits<double>::infinity();
    Nearest nearest{infinity, infinity, NoEnd};
    for (std::size_t r = 0; r <= limit; ++r) {
        const std::size_t x0 = cx >= r ? cx - r : 0;
        const std::size_t y0 = cy >= r ? cy - r : 0;
        const std::size_t x1 = std::min(cx + r, columns_ - 1);
        const std::size_t y1 = std::min(cy + r, rows_ - 1);
        // Only the cells on the ring's border: the inner ones were searched before.
        for (std::size_t y = y0; y <= y1; ++y) {
            if (y + r == cy || y == cy + r) {
                for (std::size_t x = x0; x <= x1; ++x) {
                    Search(y * columns_ + x, p, nearest);
                }
                continue;
            }
            if (cx >= r) {
                Search(y * columns_ + cx - r, p, nearest);
            }
            if (r > 0 && cx + r < columns_) {
                Search(y * columns_ + cx + r, p, nearest);
            }
        }
        // Every end in a farther ring is more than r cells away; the margin covers rounding in
        // the cell of p, so a tie is still decided by the end number as a full scan would.
        if (nearest.Distance < (static_cast<double>(r) - 1e-6) * cell_) {
            break;
        }
    }
    std::uint32_t bestEnd = nearest.End;
    if (bestEnd == NoEnd) {
        // Only ends whose distance is not a number are left: take them in stroke order.
        const auto unused = std::find(used_.begin(), used_.end(), 0);
        bestEnd = static_cast<std::uint32_t>(2 * static_cast<std::size_t>(unused - used_.begin()));
    }
    used_[bestEnd / 2] = 1;
    --strokesLeft_;
    return {bestEnd / 2, (bestEnd % 2) != 0};
}

} // namespace vexo
