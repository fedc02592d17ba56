// The toolpath preview pass: the moves of the G-code program the current settings produce, drawn
// over the drawing in X and Y (Z is not shown). Cuts are solid in the cut colour, rapid moves
// dashed in the rapid colour, and a diamond marks where the program starts.
#pragma once

#include <span>

#include "core/geometry/toolpath_move.h"
#include "core/view/draw_surface.h"
#include "core/view/scene_passes.h"

namespace vexo {

inline constexpr double ToolpathCutPixels = 2;
inline constexpr double ToolpathRapidPixels = 1;
inline constexpr double StartMarkerPixels = 6; // the diamond's half diagonal

// Draws nothing unless shown. pixelSize: drawing units per device pixel, for the marker.
void DrawToolpath(DrawSurface& surface, std::span<const ToolpathMove> moves, bool shown,
                  const SceneOptions& options, double pixelSize);

} // namespace vexo
