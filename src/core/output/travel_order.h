// The order in which strokes are cut, chosen to shorten the air moves between them. A stroke is a
// run of elements cut without lifting the tool; a stroke may be cut backwards (its elements in
// reverse order, lines with their ends swapped, arcs with their ends swapped and their direction
// turned), so every element is still cut exactly once.
#pragma once

#include <vector>

#include "core/geometry/text_object.h"
#include "core/output/cut_plan.h"
#include "core/output/gcode_settings.h"

namespace vexo {

// The air-move figures of cutting the objects' elements in list order once, starting at the
// origin: the XY length of the moves between strokes and how many times the tool is lifted.
struct TravelMeasure {
    double Length = 0;
    long PenUps = 0;
};
TravelMeasure MeasureTravel(const std::vector<TextObject>& objects);

// The plan that cuts the objects' strokes in a shorter-travel order: nearest stroke first over a
// grid, then a short-range 2-opt pass. Objects keep their order unless `global`, which orders
// every stroke as one list. Never longer, and never more pen-ups, than the list order: when the
// search finds nothing better, the plan is the list order.
CutPlan PlanShortTravel(const std::vector<TextObject>& objects, bool global);

// The plan the G-code writer cuts for these settings: list order, or the shorter-travel order
// when ShortTravel is on.
CutPlan WrittenPlan(const std::vector<TextObject>& objects, const GCodeSettings& settings);

} // namespace vexo
