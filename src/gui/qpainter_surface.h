// The drawing surface of the canvas and of anything else painted with a QPainter (cached layers,
// images): drawing points mapped to device pixels through a snapshot of the view, Y flipped so
// that the drawing's Y grows upwards on the screen.
#pragma once

#include <span>
#include <vector>

#include <QColor>
#include <QPainter>
#include <QPointF>

#include "core/view/draw_surface.h"
#include "core/view/pixel_clip.h"
#include "core/view/view_transform.h"

namespace vexo::gui {

QColor ToQColor(SceneColor color);

class QPainterSurface final : public vexo::DrawSurface {
public:
    // The painter draws on a device of the view's canvas size in logical pixels. The view is
    // copied, so a surface may draw on a worker thread while the canvas's view moves on.
    QPainterSurface(QPainter& painter, const ViewTransform& view);

    void Clear(SceneColor color) override;
    void SetPen(double widthPixels, LineStyle style) override;
    void DrawLines(std::span<const ViewPoint> endPoints, SceneColor color) override;
    void DrawPolyline(std::span<const ViewPoint> points, SceneColor color) override;
    void DrawDots(std::span<const ViewPoint> points, SceneColor color) override;
    double ScaleWidth() const override { return view_.ViewWidth(); }

private:
    void UsePen(SceneColor color);
    // Appends the line (in device pixels) to buffer_; a line reaching far beyond the device only
    // with its part inside the canvas (and a margin), so such coordinates never reach the
    // rasteriser.
    void AppendClipped(ViewPoint a, ViewPoint b);
    void FlushLines();

    QPainter& painter_;
    ViewTransform view_;
    PixelMapping mapping_;
    PixelRect clip_;        // the device with a margin for wide pens
    PixelRect passThrough_; // lines within it go to the painter unclipped
    double penWidth_ = 1;
    LineStyle style_ = LineStyle::Solid;
    std::vector<QPointF> buffer_; // reused between calls: a million lines, one allocation
};

} // namespace vexo::gui
