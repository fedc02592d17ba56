#include "core/output/stroke_tour.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vexo {

namespace {

// The 2-opt pass tries reversing runs of at most this many strokes, and sweeps at most this often.
constexpr std::size_t TwoOptWindow = 12;
constexpr std::size_t TwoOptSweeps = 3;

// Reverses runs of strokes (and each stroke in them) where that shortens the two links around the
// run; the links inside it keep their lengths, so only the two around it are measured.
void TwoOpt(const PlanePoint& from, std::vector<TourLeg>& tour) {
    const std::size_t n = tour.size();
    // Per place in the tour: the air move into it, and when it last changed. Moments count the
    // places tried, over all sweeps; a later sweep skips a place whose window has not changed
    // since it was last tried, as every run in it would be refused again.
    std::vector<double> link(n);
    std::vector<std::size_t> changed(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        link[k] = Apart(k == 0 ? from : tour[k - 1].Exit, tour[k].Entry);
    }
    const auto at = [](std::size_t k) { return static_cast<std::ptrdiff_t>(k); };
    for (std::size_t sweep = 0; sweep < TwoOptSweeps; ++sweep) {
        bool improved = false;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t now = sweep * n + i + 1;
            if (sweep > 0) {
                // The runs tried here read the places i - 1 to i + TwoOptWindow.
                const std::size_t reach = std::min(i + TwoOptWindow, n - 1);
                bool same = true;
                for (std::size_t k = i == 0 ? 0 : i - 1; k <= reach && same; ++k) {
                    same = changed[k] + n < now;
                }
                if (same) {
                    continue;
                }
            }
            // The run is tour[i..j]; `before` is where the tool comes from.
            const PlanePoint before = i == 0 ? from : tour[i - 1].Exit;
            for (std::size_t j = i + 1; j < n && j < i + TwoOptWindow; ++j) {
                const bool last = j + 1 == n;
                const double oldCost = last ? link[i] : link[i] + link[j + 1];
                const double limit = oldCost - 1e-9;
                const double intoRun = Apart(before, tour[j].Exit);
                if (!(intoRun < limit)) {
                    continue; // the second link can only add to it
                }
                const double outOfRun = last ? 0 : Apart(tour[i].Entry, tour[j + 1].Entry);
                if (!(last ? intoRun < limit : intoRun + outOfRun < limit)) {
                    continue;
                }
                std::reverse(tour.begin() + at(i), tour.begin() + at(j) + 1);
                std::reverse(link.begin() + at(i) + 1, link.begin() + at(j) + 1);
                for (std::size_t k = i; k <= j; ++k) {
                    tour[k].Step.Backwards = !tour[k].Step.Backwards;
                    std::swap(tour[k].Entry, tour[k].Exit);
                    changed[k] = now;
                }
                link[i] = intoRun;
                if (!last) {
                    link[j + 1] = outOfRun;
                    changed[j + 1] = now;
                }
                improved = true;
            }
        }
        if (!improved) {
            break;
        }
    }
}

} // namespace

std::vector<TourLeg> ShortTour(const std::vector<StrokeEnds>& ends, const PlanePoint& from) {
    std::vector<TourLeg> tour;
    if (ends.empty()) {
        return tour;
    }
    tour.reserve(ends.size());
    {
        StrokeEndGrid grid(ends, from);
        PlanePoint at = from;
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const StrokeStep step = grid.TakeNearest(at);
            const StrokeEnds& s = ends[step.Stroke];
            tour.push_back(step.Backwards ? TourLeg{step, s.Finish, s.Start}
                                          : TourLeg{step, s.Start, s.Finish});
            at = tour.back().Exit;
        }
    }
    TwoOpt(from, tour);
    return tour;
}

} // namespace vexo
