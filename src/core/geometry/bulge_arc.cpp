#include "core/geometry/bulge_arc.h"

#include <cmath>

namespace vexo {

GeoElement BulgeArc(const Point3& start, const Point3& end, double bulge) {
    // Straight from the bulge, never through the radius: r * r overflows for a tiny bulge and the
    // root loses the centre's offset for a bulge near 1.
    const double dx = end.X - start.X;
    const double dy = end.Y - start.Y;
    const double chord = std::hypot(dx, dy);
    const ElementKind direction = bulge > 0 ? ElementKind::ArcCCW : ElementKind::ArcCW;
    if (chord == 0) {
        return {direction, start, end, start};
    }
    const double offset = (1 - bulge * bulge) / (2 * bulge) * (chord / 2);
    const Point3 centre{(start.X + end.X) / 2 - dy / chord * offset,
                        (start.Y + end.Y) / 2 + dx / chord * offset, 0};
    return {direction, start, end, centre};
}

} // namespace vexo
