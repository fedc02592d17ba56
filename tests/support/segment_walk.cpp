#include "support/segment_walk.h"

#include <cmath>

namespace vexo::test {

GeometryList SegmentWalk(std::size_t count, WalkBox box) {
    GeometryList list;
    list.reserve(count);
    double x = 0;
    double y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double a = static_cast<double>(i * 2654435761u % 6283) / 1000;
        double nx = x + box.Step * std::cos(a);
        double ny = y + box.Step * std::sin(a);
        if (std::abs(nx) > box.HalfWidth || std::abs(ny) > box.HalfHeight) {
            nx = 0;
            ny = 0;
        }
        list.push_back({ElementKind::Line, {x, y, 0}, {nx, ny, 0}, {}});
        x = nx;
        y = ny;
    }
    return list;
}

} // namespace vexo::test
