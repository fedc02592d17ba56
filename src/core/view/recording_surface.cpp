// The recording surface: each call becomes one entry with the pen in force.
#include "core/view/recording_surface.h"

namespace vexo {

void RecordingSurface::Record(SurfaceCall call, std::span<const ViewPoint> points,
                              SceneColor color) {
    RecordedCall entry;
    entry.Call = call;
    entry.Color = color;
    entry.PenWidth = penWidth_;
    entry.Style = style_;
    entry.PointCount = points.size();
    if (keepPoints_) {
        entry.Points.assign(points.begin(), points.end());
    }
    calls_.push_back(std::move(entry));
}

void RecordingSurface::Clear(SceneColor color) {
    Record(SurfaceCall::Clear, {}, color);
}

void RecordingSurface::SetPen(double widthPixels, LineStyle style) {
    penWidth_ = widthPixels;
    style_ = style;
    Record(SurfaceCall::SetPen, {}, {});
}

void RecordingSurface::DrawLines(std::span<const ViewPoint> endPoints, SceneColor color) {
    Record(SurfaceCall::Lines, endPoints, color);
}

void RecordingSurface::DrawPolyline(std::span<const ViewPoint> points, SceneColor color) {
    Record(SurfaceCall::Polyline, points, color);
}

void RecordingSurface::DrawDots(std::span<const ViewPoint> points, SceneColor color) {
    Record(SurfaceCall::Dots, points, color);
}

} // namespace vexo
