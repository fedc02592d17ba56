// Extents, hit test and selection count over the text objects of a project.
#include "core/geometry/text_queries.h"

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

constexpr double HitPixels = 8;

void Include(DrawingBox& box, const Point3& p) {
    if (p.X < box.ExtentsMin.X) {
        box.ExtentsMin.X = p.X;
    }
    if (p.Y < box.ExtentsMin.Y) {
        box.ExtentsMin.Y = p.Y;
    }
    if (p.X > box.ExtentsMax.X) {
        box.ExtentsMax.X = p.X;
    }
    if (p.Y > box.ExtentsMax.Y) {
        box.ExtentsMax.Y = p.Y;
    }
}

// An arc contributes the corners of its own box, a line its two ends.
void Include(DrawingBox& box, const GeoElement& e) {
    if (IsArc(e)) {
        Point3 min;
        Point3 max;
        ArcExtents(e, min, max);
        Include(box, min);
        Include(box, max);
    } else {
        Include(box, e.StartPt);
        Include(box, e.EndPt);
    }
}

Point3 SeedPoint(const GeoElement& e) {
    if (IsArc(e)) {
        Point3 min;
        Point3 max;
        ArcExtents(e, min, max);
        return {min.X, min.Y, 0};
    }
    return e.StartPt;
}

} // namespace

DrawingBox DrawingExtents(const std::vector<TextObject>& objects, const GeometryList& background) {
    GeoElement seed; // an all-zero line at the origin
    if (!objects.empty()) {
        if (!objects.front().Elements.empty()) {
            seed = objects.front().Elements.front();
        }
    } else if (!background.empty()) {
        seed = background.front();
    }
    DrawingBox box{SeedPoint(seed), SeedPoint(seed)};
    for (const TextObject& obj : objects) {
        for (const GeoElement& e : obj.Elements) {
            Include(box, e);
        }
    }
    for (const GeoElement& e : background) {
        Include(box, e);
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
