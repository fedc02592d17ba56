#include "core/output/travel_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/geometry/geometry_ops.h"
#include "core/output/stroke_end_grid.h"

namespace vexo {

namespace {

// The G-code writer cuts on without lifting when the next element starts this close to the last
// end; strokes are split exactly where it lifts.
constexpr double PenUpDistance = 0.003;
// The 2-opt pass tries reversing runs of at most this many strokes, and sweeps at most this often.
constexpr std::size_t TwoOptWindow = 12;
constexpr int TwoOptSweeps = 3;

// Where an element is: its object and its place in that object's list.
struct ElementAt {
    std::size_t Object = 0;
    std::size_t Index = 0;
};

// The strokes of a run of objects read as one list (one object, or all of them when the order is
// global), so a stroke may run on from one object into the next.
struct StrokeList {
    std::vector<StrokeEnds> Ends;
    std::vector<ElementAt> First;
    std::vector<std::size_t> Count; // elements in the stroke
};

StrokeList SplitStrokes(const std::vector<TextObject>& objects, std::size_t from, std::size_t to) {
    StrokeList strokes;
    for (std::size_t o = from; o < to; ++o) {
        const GeometryList& elements = objects[o].Elements;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (strokes.Ends.empty() ||
                Distance(strokes.Ends.back().Finish, elements[i].StartPt) > PenUpDistance) {
                strokes.Ends.push_back({elements[i].StartPt, elements[i].EndPt});
                strokes.First.push_back({o, i});
                strokes.Count.push_back(1);
            } else {
                strokes.Ends.back().Finish = elements[i].EndPt;
                ++strokes.Count.back();
            }
        }
    }
    return strokes;
}

Point3 Entry(const std::vector<StrokeEnds>& ends, const StrokeStep& step) {
    return step.Backwards ? ends[step.Stroke].Finish : ends[step.Stroke].Start;
}
Point3 Exit(const std::vector<StrokeEnds>& ends, const StrokeStep& step) {
    return step.Backwards ? ends[step.Stroke].Start : ends[step.Stroke].Finish;
}

// Adds one stroke to the air-move figures as the writer cuts it after `at` (nothing before it
// when `started` is false).
void CountStroke(TravelMeasure& m, Point3& at, bool& started, const Point3& entry,
                 const Point3& exit) {
    const double d = Distance(at, entry);
    if (!started || d > PenUpDistance) {
        m.Length += d;
        ++m.PenUps;
    }
    started = true;
    at = exit;
}

// Reverses runs of strokes (and each stroke in them) where that shortens the two links around the
// run; the links inside it keep their lengths, so only the two around it are measured.
void TwoOpt(const std::vector<StrokeEnds>& ends, const Point3& from,
            std::vector<StrokeStep>& tour) {
    const std::size_t n = tour.size();
    // Per place in the tour: where the tool enters and leaves it, and the air move into it.
    std::vector<StrokeEnds> legs(n);
    std::vector<double> link(n);
    for (std::size_t k = 0; k < n; ++k) {
        legs[k] = {Entry(ends, tour[k]), Exit(ends, tour[k])};
        link[k] = Distance(k == 0 ? from : legs[k - 1].Finish, legs[k].Start);
    }
    const auto at = [](std::size_t k) { return static_cast<std::ptrdiff_t>(k); };
    for (int sweep = 0; sweep < TwoOptSweeps; ++sweep) {
        bool improved = false;
        for (std::size_t i = 0; i < n; ++i) {
            // The run is tour[i..j]; `before` is where the tool comes from.
            const Point3 before = i == 0 ? from : legs[i - 1].Finish;
            for (std::size_t j = i + 1; j < n && j < i + TwoOptWindow; ++j) {
                const bool last = j + 1 == n;
                const double oldCost = last ? link[i] : link[i] + link[j + 1];
                const double limit = oldCost - 1e-9;
                const double intoRun = Distance(before, legs[j].Finish);
                if (!(intoRun < limit)) {
                    continue; // the second link can only add to it
                }
                const double outOfRun = last ? 0 : Distance(legs[i].Start, legs[j + 1].Start);
                if (!(last ? intoRun < limit : intoRun + outOfRun < limit)) {
                    continue;
                }
                std::reverse(tour.begin() + at(i), tour.begin() + at(j) + 1);
                std::reverse(legs.begin() + at(i), legs.begin() + at(j) + 1);
                std::reverse(link.begin() + at(i) + 1, link.begin() + at(j) + 1);
                for (std::size_t k = i; k <= j; ++k) {
                    tour[k].Backwards = !tour[k].Backwards;
                    std::swap(legs[k].Start, legs[k].Finish);
                }
                link[i] = intoRun;
                if (!last) {
                    link[j + 1] = outOfRun;
                }
                improved = true;
            }
        }
        if (!improved) {
            break;
        }
    }
}

// The strokes in a shorter order, nearest first from `from`, then improved by 2-opt.
std::vector<StrokeStep> Tour(const std::vector<StrokeEnds>& ends, const Point3& from) {
    std::vector<StrokeStep> tour;
    if (ends.empty()) {
        return tour;
    }
    StrokeEndGrid grid(ends, from);
    tour.reserve(ends.size());
    Point3 at = from;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        tour.push_back(grid.TakeNearest(at));
        at = Exit(ends, tour.back());
    }
    TwoOpt(ends, from, tour);
    return tour;
}

// Adds a run to the plan, joined to the last one where it carries on from it in the same direction.
void Append(CutPlan& plan, const ElementRun& run) {
    if (!plan.Runs.empty()) {
        ElementRun& last = plan.Runs.back();
        if (last.Object == run.Object && last.Backwards == run.Backwards) {
            if (!run.Backwards && last.First + last.Count == run.First) {
                last.Count += run.Count;
                return;
            }
            if (run.Backwards && run.First + run.Count == last.First) {
                last.First = run.First;
                last.Count += run.Count;
                return;
            }
        }
    }
    plan.Runs.push_back(run);
}

// Adds the tour's strokes to the plan. A stroke that runs on from one object into the next becomes
// one run per object, taken in reverse object order when the stroke is cut backwards.
void AddTour(const std::vector<TextObject>& objects, const StrokeList& strokes,
             const std::vector<StrokeStep>& tour, CutPlan& plan) {
    std::vector<ElementRun> pieces;
    for (const StrokeStep& step : tour) {
        const ElementAt first = strokes.First[step.Stroke];
        std::size_t left = strokes.Count[step.Stroke];
        pieces.clear();
        for (std::size_t o = first.Object, i = first.Index; left > 0; ++o, i = 0) {
            const std::size_t n = std::min(left, objects[o].Elements.size() - i);
            if (n > 0) {
                pieces.push_back({static_cast<std::uint32_t>(o), static_cast<std::uint32_t>(i),
                                  static_cast<std::uint32_t>(n), step.Backwards});
            }
            left -= n;
        }
        if (step.Backwards) {
            std::reverse(pieces.begin(), pieces.end());
        }
        for (const ElementRun& piece : pieces) {
            Append(plan, piece);
        }
    }
}

// One run of objects ordered as one list: its strokes and the order to cut them in.
struct OrderedRun {
    std::size_t From = 0;
    std::size_t To = 0;
    StrokeList Strokes;
    std::vector<StrokeStep> Tour;
};

} // namespace

TravelMeasure MeasureTravel(const std::vector<TextObject>& objects) {
    TravelMeasure m;
    Point3 at;
    bool first = true;
    for (const TextObject& object : objects) {
        for (const GeoElement& e : object.Elements) {
            if (first || Distance(at, e.StartPt) > PenUpDistance) {
                m.Length += Distance(at, e.StartPt);
                ++m.PenUps;
            }
            first = false;
            at = e.EndPt;
        }
    }
    return m;
}

CutPlan PlanShortTravel(const std::vector<TextObject>& objects, bool global) {
    std::vector<OrderedRun> runs;
    if (global) {
        runs.push_back({0, objects.size(), {}, {}});
    } else {
        for (std::size_t o = 0; o < objects.size(); ++o) {
            runs.push_back({o, o + 1, {}, {}});
        }
    }
    // Both orders are measured from their strokes: inside a stroke the tool never lifts.
    TravelMeasure before;
    TravelMeasure after;
    Point3 listAt;
    Point3 tourAt;
    bool listStarted = false;
    bool tourStarted = false;
    for (OrderedRun& run : runs) {
        run.Strokes = SplitStrokes(objects, run.From, run.To);
        const std::vector<StrokeEnds>& ends = run.Strokes.Ends;
        for (const StrokeEnds& s : ends) {
            CountStroke(before, listAt, listStarted, s.Start, s.Finish);
        }
        run.Tour = Tour(ends, tourAt);
        for (const StrokeStep& step : run.Tour) {
            CountStroke(after, tourAt, tourStarted, Entry(ends, step), Exit(ends, step));
        }
    }
    if (after.Length > before.Length || after.PenUps > before.PenUps) {
        return ListOrderPlan(objects);
    }
    CutPlan plan;
    for (const OrderedRun& run : runs) {
        AddTour(objects, run.Strokes, run.Tour, plan);
    }
    return plan;
}

CutPlan WrittenPlan(const std::vector<TextObject>& objects, const GCodeSettings& settings) {
    if (settings.ShortTravel == FlagOff) {
        return ListOrderPlan(objects);
    }
    return PlanShortTravel(objects, settings.GlobalTravelOrder != FlagOff);
}

} // namespace vexo
