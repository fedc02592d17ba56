// Arc tessellation by angle. Angles are counter-clockwise from +X in [0, 2 pi); a clockwise arc
// walks them downwards, so one that passes angle 0 runs down to 0 and on from 2 pi.
#include "core/view/arc_drawing.h"

#include <cmath>

#include "core/geometry/geometry_ops.h"

namespace vexo {

std::vector<ViewPoint> ArcPolyline(const ArcElement& arc, double scaleWidth) {
    const Point3& c = arc.CenterPt;
    const double startAngle = AngleToPoint(c, arc.StartPt);
    const double endAngle = AngleToPoint(c, arc.EndPt);
    const double r = arc.Radius == 0 ? ZeroRadiusStandIn : arc.Radius;
    double step = DegToRad * scaleWidth / r;
    if (!(step >= ArcStepMin)) { // also a step that is not a number
        step = std::isnan(step) ? ArcStepMax : ArcStepMin;
    }
    if (step > ArcStepMax) {
        step = ArcStepMax;
    }
    std::vector<ViewPoint> points;
    points.reserve(static_cast<std::size_t>(2 * FullTurn / step) + 4);
    points.push_back({arc.StartPt.X, arc.StartPt.Y});
    const auto at = [&](double a) {
        points.push_back({c.X + r * std::cos(a), c.Y + r * std::sin(a)});
    };
    double a = startAngle;
    if (arc.Direction == ElementKind::ArcCW) {
        if (!(startAngle > endAngle)) { // passes angle 0, or a full circle
            for (; a >= 0; a -= step) {
                at(a);
            }
            a = FullTurn;
        }
        for (; a >= endAngle; a -= step) {
            at(a);
        }
    } else {
        if (startAngle >= endAngle) {
            for (; a <= FullTurn; a += step) {
                at(a);
            }
            a = 0;
        }
        for (; a <= endAngle; a += step) {
            at(a);
        }
    }
    points.push_back({arc.EndPt.X, arc.EndPt.Y});
    return points;
}

void DrawArcElement(const ArcElement& arc, DrawSurface& surface, SceneColor color) {
    const std::vector<ViewPoint> points = ArcPolyline(arc, surface.ScaleWidth());
    surface.DrawPolyline(points, color);
}

} // namespace vexo
