// Small builders for geometry used by the output tests.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/geometry/text_object.h"

namespace vexo::test {

inline GeoElement Line(double x1, double y1, double x2, double y2) {
    GeoElement e;
    e.Kind = ElementKind::Line;
    e.StartPt = {x1, y1, 0};
    e.EndPt = {x2, y2, 0};
    return e;
}

inline GeoElement Arc(ElementKind kind, double sx, double sy, double ex, double ey, double cx,
                      double cy) {
    GeoElement e;
    e.Kind = kind;
    e.StartPt = {sx, sy, 0};
    e.EndPt = {ex, ey, 0};
    e.CenterPt = {cx, cy, 0};
    return e;
}

inline TextObject WithElements(GeometryList elements) {
    TextObject o;
    o.Elements = std::move(elements);
    return o;
}

inline std::vector<TextObject> Objects(std::initializer_list<GeometryList> lists) {
    std::vector<TextObject> objects;
    for (const GeometryList& list : lists) {
        objects.push_back(WithElements(list));
    }
    return objects;
}

} // namespace vexo::test
