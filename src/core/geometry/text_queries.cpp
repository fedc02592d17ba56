// Extents, hit test and selection count over the text objects of a project.
#include "core/geometry/text_queries.h"

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

constexpr double HitPixels = 8;

// The box around the text objects, seeded as DrawingExtents describes.
DrawingBox TextExtents(const std::vector<TextObject>& objects, const GeometryList& background) {
    GeoElement seed; // an all-zero line at the origin
    if (!objects.empty()) {
        if (!objects.front().Elements.empty()) {
            seed = objects.front().Elements.front();
        }
    } else if (!background.empty()) {
        seed = background.front();
    }
    DrawingBox box{ExtentsSeed(seed), ExtentsSeed(seed)};
    for (const TextObject& obj : objects) {
        for (const GeoElement& e : obj.Elements) {
            IncludeElement(e, box.ExtentsMin, box.ExtentsMax);
        }
    }
    return box;
}

} // namespace

DrawingBox DrawingExtents(const std::vector<TextObject>& objects, const GeometryList& background) {
    DrawingBox box = TextExtents(objects, background);
    for (const GeoElement& e : background) {
        IncludeElement(e, box.ExtentsMin, box.ExtentsMax);
    }
    return box;
}

DrawingBox DrawingExtents(const std::vector<TextObject>& objects,
                          const SharedGeometryList& background) {
    DrawingBox box = TextExtents(objects, background);
    if (!background.empty()) {
        // The background's box is the union of its elements' boxes, so widening by its corners
        // (X and Y, as IncludeElement does) gives what walking the elements would.
        const GeoElement corners{
            ElementKind::Line, background.ExtentsMin(), background.ExtentsMax(), {}};
        IncludeElement(corners, box.ExtentsMin, box.ExtentsMax);
    }
    return box;
}

int HitTestText(const std::vector<TextObject>& objects, const Point3& p, double pixelSize) {
    double best = -1;
    int result = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (const GeoElement& e : objects[i].Elements) {
            const double d =
                IsArc(e) ? DistanceToArc(e, p) : DistanceToSegment({e.StartPt, e.EndPt}, p);
            if (best < 0 || d <= best) { // ties go to the later element
                best = d;
                result = static_cast<int>(i + 1);
            }
        }
    }
    return HitPixels * pixelSize >= best ? result : -1;
}

int CountSelectedText(const std::vector<TextObject>& objects) {
    int count = 0;
    for (const TextObject& obj : objects) {
        if (obj.Selected != 0) {
            ++count;
        }
    }
    return count;
}

} // namespace vexo
