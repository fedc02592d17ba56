// A label that answers clicks: the slider labels move the focus to their slider on a click and
// reset it on a double click.
#pragma once

#include <QLabel>

namespace vexo::gui {

class ClickLabel final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace vexo::gui
