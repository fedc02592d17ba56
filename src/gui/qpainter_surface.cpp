#include "gui/qpainter_surface.h"

#include <algorithm>
#include <optional>

#include <QPen>
#include <QRectF>

namespace vexo::gui {

namespace {

// Lines go to the painter in batches, so its int counts never overflow and the buffer stays
// small however many lines one call brings.
constexpr std::size_t LinesPerBatch = 1 << 15;
constexpr double ClipMarginPixels = 16;
// Lines within this many pixels of the device go to the painter unclipped, which keeps the
// dash pattern of a dash-dot line fixed to the line's start while the view pans; only lines
// reaching beyond it are cut to the device, before the rasteriser meets coordinates it cannot
// hold.
constexpr double PassThroughPixels = 1 << 20;

QPointF ToQPointF(ViewPoint p) {
    return {p.X, p.Y};
}

} // namespace

QColor ToQColor(SceneColor color) {
    return QColor(color.R, color.G, color.B);
}

QPainterSurface::QPainterSurface(QPainter& painter, const ViewTransform& view)
    : painter_(painter), view_(view), mapping_(view.Mapping()) {
    const double width = std::max(view_.CanvasWidth(), 1);
    const double height = std::max(view_.CanvasHeight(), 1);
    clip_ = {-ClipMarginPixels, -ClipMarginPixels, width + ClipMarginPixels,
             height + ClipMarginPixels};
    passThrough_ = {-PassThroughPixels, -PassThroughPixels, clip_.Right + PassThroughPixels,
                    clip_.Bottom + PassThroughPixels};
}

void QPainterSurface::Clear(SceneColor color) {
    if (view_.CanvasEmpty()) {
        return;
    }
    painter_.fillRect(QRectF(0, 0, view_.CanvasWidth(), view_.CanvasHeight()), ToQColor(color));
}

void QPainterSurface::SetPen(double widthPixels, LineStyle style) {
    penWidth_ = widthPixels;
    style_ = style;
}

void QPainterSurface::UsePen(SceneColor color) {
    QPen pen(ToQColor(color), penWidth_);
    switch (style_) {
    case LineStyle::Solid:
        pen.setStyle(Qt::SolidLine);
        break;
    case LineStyle::DashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case LineStyle::Dash:
        pen.setStyle(Qt::DashLine);
        break;
    }
    painter_.setPen(pen);
}

void QPainterSurface::DrawLines(std::span<const ViewPoint> endPoints, SceneColor color) {
    if (view_.CanvasEmpty()) {
        return;
    }
    UsePen(color);
    buffer_.clear();
    for (std::size_t i = 0; i + 1 < endPoints.size(); i += 2) {
        AppendClipped(mapping_.ToPixel(endPoints[i]), mapping_.ToPixel(endPoints[i + 1]));
        if (buffer_.size() >= 2 * LinesPerBatch) {
            FlushLines();
        }
    }
    FlushLines();
}

void QPainterSurface::DrawPolyline(std::span<const ViewPoint> points, SceneColor color) {
    if (view_.CanvasEmpty() || points.empty()) {
        return;
    }
    UsePen(color);
    buffer_.clear();
    bool allInside = true;
    for (const ViewPoint& p : points) {
        const ViewPoint device = mapping_.ToPixel(p);
        buffer_.push_back(ToQPointF(device));
        allInside = allInside && passThrough_.Contains(device);
    }
    if (allInside) {
        painter_.drawPolyline(buffer_.data(), static_cast<int>(buffer_.size()));
        return;
    }
    // A polyline reaching far outside: its pieces one by one, each clipped.
    const std::vector<QPointF> device = std::move(buffer_);
    buffer_.clear();
    for (std::size_t i = 0; i + 1 < device.size(); ++i) {
        AppendClipped({device[i].x(), device[i].y()}, {device[i + 1].x(), device[i + 1].y()});
        if (buffer_.size() >= 2 * LinesPerBatch) {
            FlushLines();
        }
    }
    FlushLines();
}

void QPainterSurface::DrawDots(std::span<const ViewPoint> points, SceneColor color) {
    if (view_.CanvasEmpty()) {
        return;
    }
    UsePen(color);
    buffer_.clear();
    for (const ViewPoint& p : points) {
        const ViewPoint device = mapping_.ToPixel(p);
        if (clip_.Contains(device)) {
            buffer_.push_back(ToQPointF(device));
        }
    }
    if (!buffer_.empty()) {
        painter_.drawPoints(buffer_.data(), static_cast<int>(buffer_.size()));
    }
    buffer_.clear();
}

void QPainterSurface::AppendClipped(ViewPoint a, ViewPoint b) {
    if (passThrough_.Contains(a) && passThrough_.Contains(b)) {
        buffer_.push_back(ToQPointF(a));
        buffer_.push_back(ToQPointF(b));
    } else if (const std::optional<PixelLine> clipped = ClipLine({a, b}, clip_)) {
        buffer_.push_back(ToQPointF(clipped->A));
        buffer_.push_back(ToQPointF(clipped->B));
    }
}

void QPainterSurface::FlushLines() {
    if (buffer_.size() >= 2) {
        painter_.drawLines(buffer_.data(), static_cast<int>(buffer_.size() / 2));
    }
    buffer_.clear();
}

} // namespace vexo::gui
