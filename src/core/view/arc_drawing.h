// Arcs as polylines on any drawing surface: finer the larger the arc appears, between about 1 and
// 15 degrees a step.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/view/draw_surface.h"

namespace vexo {

inline constexpr double ArcStepMin = 0.017; // radians
inline constexpr double ArcStepMax = 0.26;
inline constexpr double ZeroRadiusStandIn = 0.00001;

// The polyline from StartPt to EndPt around CenterPt in the arc's direction, for a surface that
// shows scaleWidth drawing units across. A start angle equal to the end angle is a full circle;
// a radius of 0 is drawn at ZeroRadiusStandIn around the centre.
std::vector<ViewPoint> ArcPolyline(const ArcElement& arc, double scaleWidth);

// Draws that polyline in the surface's current pen.
void DrawArcElement(const ArcElement& arc, DrawSurface& surface, SceneColor color);

} // namespace vexo
