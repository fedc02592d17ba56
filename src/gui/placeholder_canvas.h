// The drawing area until the real canvas arrives: it paints the background colour and counts what
// the editor asks of it, so the window can be built and tested around it.
#pragma once

#include <cstdint>

#include <QWidget>

#include "core/editor/user_interface.h"

namespace vexo::gui {

class PlaceholderCanvas final : public QWidget, public CanvasView {
    Q_OBJECT

public:
    // background is a colour value with red in the low byte (&HFFFFFF is white).
    PlaceholderCanvas(std::int32_t background, QWidget* parent);

    void Invalidate() override;
    void ZoomToExtents() override;
    void CenterOn(double x, double y) override;

    int Invalidations() const { return invalidations_; }
    int ZoomsToExtents() const { return zoomsToExtents_; }
    int Centerings() const { return centerings_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    int invalidations_ = 0;
    int zoomsToExtents_ = 0;
    int centerings_ = 0;
};

// A colour value with red in the low byte, green in the middle and blue in the high byte.
QColor ColorFromValue(std::int32_t value);

} // namespace vexo::gui
