#include "core/output/travel_order.h"

#include <algorithm>
#include <cstdint>

#include "core/geometry/geometry_ops.h"
#include "core/output/cut_passes.h"
#include "core/output/stroke_tour.h"

namespace vexo {

namespace {

// Where an element is: its object and its place in that object's list.
struct ElementAt {
    std::uint32_t Object = 0;
    std::uint32_t Index = 0;
};

// The strokes of a run of objects read as one list (one object, or all of them when the order is
// global), so a stroke may run on from one object into the next.
struct StrokeList {
    std::vector<StrokeEnds> Ends;
    std::vector<ElementAt> First;
    std::vector<std::uint32_t> Count; // elements in the stroke
};

PlanePoint InPlane(const Point3& p) {
    return {p.X, p.Y};
}

StrokeList SplitStrokes(const std::vector<TextObject>& objects, std::size_t from, std::size_t to) {
    // Room for a stroke per element, so the lists never move while they grow; only the part used
    // is ever touched.
    std::size_t elements = 0;
    for (std::size_t o = from; o < to; ++o) {
        elements += objects[o].Elements.size();
    }
    StrokeList strokes;
    strokes.Ends.reserve(elements);
    strokes.First.reserve(elements);
    strokes.Count.reserve(elements);
    for (std::size_t o = from; o < to; ++o) {
        const GeometryList& list = objects[o].Elements;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const PlanePoint start = InPlane(list[i].StartPt);
            if (strokes.Ends.empty() || Apart(strokes.Ends.back().Finish, start) > PenUpDistance) {
                strokes.Ends.push_back({start, InPlane(list[i].EndPt)});
                strokes.First.push_back(
                    {static_cast<std::uint32_t>(o), static_cast<std::uint32_t>(i)});
                strokes.Count.push_back(1);
            } else {
                strokes.Ends.back().Finish = InPlane(list[i].EndPt);
                ++strokes.Count.back();
            }
        }
    }
    return strokes;
}

// Adds one stroke to the air-move figures as the writer cuts it after `at` (nothing before it
// when `started` is false).
void CountStroke(TravelMeasure& m, PlanePoint& at, bool& started, const PlanePoint& entry,
                 const PlanePoint& exit) {
    const double d = Apart(at, entry);
    if (!started || d > PenUpDistance) {
        m.Length += d;
        ++m.PenUps;
    }
    started = true;
    at = exit;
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
             const std::vector<TourLeg>& tour, CutPlan& plan) {
    std::vector<ElementRun> pieces;
    for (const TourLeg& leg : tour) {
        const StrokeStep step = leg.Step;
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
    std::vector<TourLeg> Tour;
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
        runs.reserve(objects.size());
        for (std::size_t o = 0; o < objects.size(); ++o) {
            runs.push_back({o, o + 1, {}, {}});
        }
    }
    // Both orders are measured from their strokes: inside a stroke the tool never lifts.
    TravelMeasure before;
    TravelMeasure after;
    PlanePoint listAt;
    PlanePoint tourAt;
    bool listStarted = false;
    bool tourStarted = false;
    std::size_t strokes = 0;
    for (OrderedRun& run : runs) {
        run.Strokes = SplitStrokes(objects, run.From, run.To);
        for (const StrokeEnds& s : run.Strokes.Ends) {
            CountStroke(before, listAt, listStarted, s.Start, s.Finish);
        }
        run.Tour = ShortTour(run.Strokes.Ends, tourAt);
        for (const TourLeg& leg : run.Tour) {
            CountStroke(after, tourAt, tourStarted, leg.Entry, leg.Exit);
        }
        strokes += run.Tour.size();
    }
    if (after.Length > before.Length || after.PenUps > before.PenUps) {
        return ListOrderPlan(objects);
    }
    CutPlan plan;
    plan.Runs.reserve(strokes + objects.size());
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
