#include "gui/qpainter_surface.h"

#include <algorithm>
#include <cmath>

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

bool Inside(QPointF p, double low, double right, double bottom) {
    return p.x() >= low && p.x() <= right && p.y() >= low && p.y() <= bottom;
}

} // namespace

QColor ToQColor(SceneColor color) {
    return QColor(color.R, color.G, color.B);
}

QPainterSurface::QPainterSurface(QPainter& painter, const ViewTransform& view)
    : painter_(painter), view_(view) {
    const double width = std::max(view_.CanvasWidth(), 1);
    const double height = std::max(view_.CanvasHeight(), 1);
    scaleX_ = width / view_.ViewWidth();
    scaleY_ = height / view_.ViewHeight();
    clipLow_ = -ClipMarginPixels;
    clipRight_ = width + ClipMarginPixels;
    clipBottom_ = height + ClipMarginPixels;
}

QPointF QPainterSurface::ToDevice(ViewPoint drawing) const {
    // Row 0 is the top of the view, so Y counts down from the view's top edge.
    return {(drawing.X - view_.ViewLeft()) * scaleX_,
            (view_.ViewBottom() + view_.ViewHeight() - drawing.Y) * scaleY_};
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
        AppendClipped(ToDevice(endPoints[i]), ToDevice(endPoints[i + 1]));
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
    const double far = PassThroughPixels;
    bool allInside = true;
    for (const ViewPoint& p : points) {
        buffer_.push_back(ToDevice(p));
        allInside = allInside && Inside(buffer_.back(), -far, clipRight_ + far, clipBottom_ + far);
    }
    if (allInside) {
        painter_.drawPolyline(buffer_.data(), static_cast<int>(buffer_.size()));
        return;
    }
    // A polyline reaching far outside: its pieces one by one, each clipped.
    const std::vector<QPointF> device = std::move(buffer_);
    buffer_.clear();
    for (std::size_t i = 0; i + 1 < device.size(); ++i) {
        AppendClipped(device[i], device[i + 1]);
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
        const QPointF device = ToDevice(p);
        if (Inside(device, clipLow_, clipRight_, clipBottom_)) {
            buffer_.push_back(device);
        }
    }
    if (!buffer_.empty()) {
        painter_.drawPoints(buffer_.data(), static_cast<int>(buffer_.size()));
    }
    buffer_.clear();
}

void QPainterSurface::AppendClipped(QPointF a, QPointF b) {
    const double far = PassThroughPixels;
    if (Inside(a, -far, clipRight_ + far, clipBottom_ + far) &&
        Inside(b, -far, clipRight_ + far, clipBottom_ + far)) {
        buffer_.push_back(a);
        buffer_.push_back(b);
        return;
    }
    // Cohen-Sutherland: each end outside is moved onto the edge it lies beyond, measured from the
    // other end, so that a line a billion times longer than the device keeps its position.
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y())) {
        return;
    }
    const auto code = [this](QPointF p) {
        return (p.x() < clipLow_ ? 1 : 0) | (p.x() > clipRight_ ? 2 : 0) |
               (p.y() < clipLow_ ? 4 : 0) | (p.y() > clipBottom_ ? 8 : 0);
    };
    int codeA = code(a);
    int codeB = code(b);
    for (int round = 0; round < 8 && (codeA | codeB) != 0; ++round) {
        if ((codeA & codeB) != 0) {
            return; // wholly beyond one edge
        }
        const bool moveA = codeA != 0;
        QPointF& p = moveA ? a : b;
        const QPointF& other = moveA ? b : a;
        const int outside = moveA ? codeA : codeB;
        const double dx = p.x() - other.x();
        const double dy = p.y() - other.y();
        if ((outside & 3) != 0) {
            const double x = (outside & 1) != 0 ? clipLow_ : clipRight_;
            p = {x, other.y() + (x - other.x()) * (dy / dx)};
        } else {
            const double y = (outside & 4) != 0 ? clipLow_ : clipBottom_;
            p = {other.x() + (y - other.y()) * (dx / dy), y};
        }
        (moveA ? codeA : codeB) = code(p);
    }
    if ((codeA | codeB) != 0 || !std::isfinite(a.y()) || !std::isfinite(b.y()) ||
        !std::isfinite(a.x()) || !std::isfinite(b.x())) {
        return;
    }
    buffer_.push_back(a);
    buffer_.push_back(b);
}

void QPainterSurface::FlushLines() {
    if (buffer_.size() >= 2) {
        painter_.drawLines(buffer_.data(), static_cast<int>(buffer_.size() / 2));
    }
    buffer_.clear();
}

} // namespace vexo::gui
