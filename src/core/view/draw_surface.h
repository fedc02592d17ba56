// What the scene is drawn on: the canvas, the print preview and the printer each implement this.
// Every position is a drawing point in drawing units with Y up; the surface places it (on the
// canvas through the view transform, flipping Y so that the drawing's Y grows upwards on screen).
#pragma once

#include <cstdint>
#include <span>

#include "core/view/view_transform.h"

namespace vexo {

struct SceneColor {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    friend bool operator==(const SceneColor&, const SceneColor&) = default;
};

// A colour as the settings store it: red in the low byte, then green, then blue.
inline SceneColor ColorFromNumber(std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
            static_cast<std::uint8_t>((bits >> 16) & 0xFF)};
}

enum class LineStyle { Solid, DashDot, Dash };

class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual void Clear(SceneColor color) = 0;
    // Pen width in device pixels; it applies to everything drawn until the next call.
    virtual void SetPen(double widthPixels, LineStyle style) = 0;
    // Independent lines: points 2i and 2i+1 are the ends of line i.
    virtual void DrawLines(std::span<const ViewPoint> endPoints, SceneColor color) = 0;
    // One connected line through the points in order.
    virtual void DrawPolyline(std::span<const ViewPoint> points, SceneColor color) = 0;
    virtual void DrawDots(std::span<const ViewPoint> points, SceneColor color) = 0;
    // The drawing-unit width that the surface shows; arcs are drawn finer the larger it makes
    // them.
    virtual double ScaleWidth() const = 0;
};

} // namespace vexo
