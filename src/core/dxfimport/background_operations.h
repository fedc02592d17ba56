// Whole-drawing operations on the background drawing: mirror about the axes through the origin,
// move, scale between inches and millimetres. They never touch text objects. Y points up.
#pragma once

#include <string_view>

#include "core/geometry/geometry_types.h"

namespace vexo {

// Mirror about the Y axis (X negated); arcs change direction.
void FlipBackgroundHorizontal(GeometryList& drawing);
// Mirror about the X axis (Y negated); arcs change direction.
void FlipBackgroundVertical(GeometryList& drawing);

// Moves every element by (dx, dy). False, changing nothing, when a coordinate would overflow.
[[nodiscard]] bool ShiftBackground(GeometryList& drawing, double dx, double dy);
// The amount typed in answer to a shift prompt: its leading number, 0 when it has none (an empty
// answer stands for Cancel) or when it overflows.
double ShiftAmountFromAnswer(std::string_view answer);

// Multiply / divide every coordinate by 25.4. False, changing nothing, when one would overflow.
[[nodiscard]] bool ScaleBackgroundInchToMM(GeometryList& drawing);
[[nodiscard]] bool ScaleBackgroundMMToInch(GeometryList& drawing);

} // namespace vexo
