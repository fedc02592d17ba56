/*
 * Emits clicked on a left-button press and doubleClicked on a left double click, then lets QLabel
 * handle the event as usual.
 */
#include "gui/click_label.h"

#include <QMouseEvent>

namespace vexo::gui {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
    }
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
    }
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace vexo::gui
