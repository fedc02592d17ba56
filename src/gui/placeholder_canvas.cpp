#include "gui/placeholder_canvas.h"

#include <QPainter>

namespace vexo::gui {

QColor ColorFromValue(std::int32_t value) {
    // Example: 0x0000FF gives red 255, green 0, blue 0; the top byte is ignored, so negative
    // values still convert.
    const auto bits = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

PlaceholderCanvas::PlaceholderCanvas(std::int32_t background, QWidget* parent)
    : QWidget(parent), background_(ColorFromValue(background)) {
    setObjectName(QStringLiteral("Pic1"));
    setMinimumSize(200, 150);
    setFocusPolicy(Qt::ClickFocus);
}

void PlaceholderCanvas::Invalidate() {
    ++invalidations_;
    update();
}

void PlaceholderCanvas::ZoomToExtents() {
    ++zoomsToExtents_;
    update();
}

void PlaceholderCanvas::CenterOn(double, double) {
    ++centerings_;
    update();
}

void PlaceholderCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(palette().color(QPalette::Mid));
    // Shrinking by one pixel keeps the frame's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace vexo::gui
