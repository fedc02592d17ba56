#include "core/geometry/bulge_arc.h"

#include <cmath>

#include "core/geometry/geometry_ops.h"

namespace vexo {

GeoElement BulgeArc(const Point3& start, const Point3& end, double bulge) {
    ArcElement arc;
    arc.Direction = bulge > 0 ? ElementKind::ArcCCW : ElementKind::ArcCW;
    bulge = std::fabs(bulge);
    arc.Radius = Distance(start, end) / 4 * (1 / bulge + bulge);
    if (bulge > 1) {
        arc.Radius = -arc.Radius; // more than half a circle: the centre is on the other side
    }
    arc.StartPt = start;
    arc.EndPt = end;
    ArcCenterFromRadius(arc);
    return {arc.Direction, start, end, arc.CenterPt};
}

} // namespace vexo
