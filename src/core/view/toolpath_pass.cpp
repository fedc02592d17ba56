/*
 * Draws the toolpath over the drawing in a fixed order, so later strokes lie on top of earlier
 * ones: straight rapid moves dashed, then straight feed moves solid, then arcs, then a diamond at
 * the first move's start. Moves outside the visible box are skipped. Straight moves of one kind
 * are sent to the surface in batches of point pairs. The pen is left at width 1, solid, when
 * drawing ends.
 */
#include "core/view/toolpath_pass.h"

#include <vector>

#include "core/geometry/geometry_ops.h"
#include "core/view/arc_drawing.h"

namespace vexo {

namespace {

// Caps the points held before a flush: 65536 points, or 32768 segments, per DrawLines call.
constexpr std::size_t LineBatchPoints = 1 << 16;

// Straight moves of one style, handed to the surface in batches.
void DrawStraightMoves(DrawSurface& surface, std::span<const ToolpathMove> moves, MoveKind kind,
                       const SceneOptions& options, SceneColor color) {
    std::vector<ViewPoint> points;
    for (const ToolpathMove& move : moves) {
        // Arcs are left for the separate arc loop, and culled moves never reach the buffer.
        if (move.Kind != kind || IsArc(move.Path) ||
            OutsideVisibleBox(options.Visible, move.Path)) {
            continue;
        }
        // Each segment adds its start and end as two consecutive points, so the count stays even.
        points.push_back({move.Path.StartPt.X, move.Path.StartPt.Y});
        points.push_back({move.Path.EndPt.X, move.Path.EndPt.Y});
        if (points.size() >= LineBatchPoints) {
            surface.DrawLines(points, color);
            points.clear();
        }
    }
    // Flushes the last partial batch.
    if (!points.empty()) {
        surface.DrawLines(points, color);
    }
}

} // namespace

void DrawToolpath(DrawSurface& surface, std::span<const ToolpathMove> moves, bool shown,
                  const SceneOptions& options, double pixelSize) {
    // An empty span returns here, which also keeps moves.front() below from reading an empty span.
    if (!shown || moves.empty()) {
        return;
    }
    const SceneColors& colors = options.Colors;
    // Rapid moves first, so that a cut over the same ground stays visible.
    surface.SetPen(ToolpathRapidPixels, LineStyle::Dash);
    DrawStraightMoves(surface, moves, MoveKind::Rapid, options, colors.ToolpathRapid);
    surface.SetPen(ToolpathCutPixels, LineStyle::Solid);
    DrawStraightMoves(surface, moves, MoveKind::Feed, options, colors.ToolpathCut);
    for (const ToolpathMove& move : moves) {
        // Arcs use the pen that the feed pass set: cut width, solid.
        if (IsArc(move.Path) && !OutsideVisibleBox(options.Visible, move.Path)) {
            // The reader makes arcs of feed moves only; G00 is always straight.
            DrawArcElement(ToArcElement(move.Path), surface, colors.ToolpathCut);
        }
    }
    const Point3 start = moves.front().Path.StartPt;
    // Turns the marker's pixel size into drawing units so it stays 6 pixels at any zoom: at 0.05
    // units per pixel, d is 0.3.
    const double d = StartMarkerPixels * pixelSize;
    // Five points, the last repeating the first, close the diamond's outline.
    const ViewPoint diamond[] = {{start.X - d, start.Y},
                                 {start.X, start.Y + d},
                                 {start.X + d, start.Y},
                                 {start.X, start.Y - d},
                                 {start.X - d, start.Y}};
    surface.SetPen(ToolpathCutPixels, LineStyle::Solid);
    surface.DrawPolyline(diamond, colors.ToolpathRapid);
    // Puts the pen back at width 1, solid, for whatever is drawn next.
    surface.SetPen(1, LineStyle::Solid);
}

} // namespace vexo
