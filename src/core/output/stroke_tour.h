// The order to cut strokes in for short air moves: nearest stroke first over a StrokeEndGrid, then
// a short-range 2-opt pass that reverses runs of strokes where that shortens the moves around them.
#pragma once

#include <vector>

#include "core/output/stroke_end_grid.h"

namespace vexo {

// One stroke of a tour, with where the tool enters and leaves it.
struct TourLeg {
    StrokeStep Step;
    PlanePoint Entry;
    PlanePoint Exit;
};

// Every stroke once, in the order to cut them, starting from `from`.
std::vector<TourLeg> ShortTour(const std::vector<StrokeEnds>& ends, const PlanePoint& from);

} // namespace vexo
