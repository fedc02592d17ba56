// A drawing surface that keeps every call, for tests and benchmarks of the scene.
#pragma once

#include <vector>

#include "core/view/draw_surface.h"

namespace vexo {

enum class SurfaceCall { Clear, SetPen, Lines, Polyline, Dots };

struct RecordedCall {
    SurfaceCall Call = SurfaceCall::Clear;
    SceneColor Color;    // Clear, Lines, Polyline, Dots
    double PenWidth = 0; // the pen in force (SetPen: the new one)
    LineStyle Style = LineStyle::Solid;
    std::vector<ViewPoint> Points; // empty when the surface keeps counts only
    std::size_t PointCount = 0;
};

class RecordingSurface final : public DrawSurface {
public:
    // keepPoints false records counts only, so that a million lines cost no memory.
    explicit RecordingSurface(double scaleWidth, bool keepPoints = true)
        : scaleWidth_(scaleWidth), keepPoints_(keepPoints) {}

    void Clear(SceneColor color) override;
    void SetPen(double widthPixels, LineStyle style) override;
    void DrawLines(std::span<const ViewPoint> endPoints, SceneColor color) override;
    void DrawPolyline(std::span<const ViewPoint> points, SceneColor color) override;
    void DrawDots(std::span<const ViewPoint> points, SceneColor color) override;
    double ScaleWidth() const override { return scaleWidth_; }

    const std::vector<RecordedCall>& Calls() const { return calls_; }

private:
    void Record(SurfaceCall call, std::span<const ViewPoint> points, SceneColor color);

    double scaleWidth_;
    bool keepPoints_;
    double penWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    std::vector<RecordedCall> calls_;
};

} // namespace vexo
