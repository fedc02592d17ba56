// Whole-list transforms used by the text layout.
#include "core/layout/work_transforms.h"

#include <algorithm>

#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

constexpr double WidthScaleArcTolerance = 0.001;

void SwapArcDirection(GeoElement& e) {
    e.Kind = e.Kind == ElementKind::ArcCW ? ElementKind::ArcCCW : ElementKind::ArcCW;
}

void Move(Point3& p, const Point3& offset) {
    p.X += offset.X;
    p.Y += offset.Y;
}

} // namespace

void TranslateWork(GeometryList& work, const Point3& offset) {
    for (GeoElement& e : work) {
        Move(e.StartPt, offset);
        Move(e.EndPt, offset);
        Move(e.CenterPt, offset);
    }
}

void RotateWork(GeometryList& work, const Point3& center, double degrees) {
    // Strokes chain (a start is usually the previous end) and the lines of a character share one
    // centre, so most points repeat. RotatePoint is a pure function: reusing the result for an
    // identical input gives the same bits at a third of the cost.
    struct Memo {
        Point3 In;
        Point3 Out;
        bool Valid = false;
    };
    Memo end;
    Memo centre;
    auto rotate = [&](Memo& memo, const Point3& p) {
        if (!memo.Valid || !(memo.In == p)) {
            memo = {p, RotatePoint(center, p, degrees), true};
        }
        return memo.Out;
    };
    for (GeoElement& e : work) {
        e.StartPt = rotate(end, e.StartPt);
        e.EndPt = rotate(end, e.EndPt);
        e.CenterPt = rotate(centre, e.CenterPt);
    }
}

void MirrorX(GeometryList& work) {
    for (GeoElement& e : work) {
        e.StartPt.X = -e.StartPt.X;
        e.EndPt.X = -e.EndPt.X;
        if (IsArc(e)) {
            e.CenterPt.X = -e.CenterPt.X;
            SwapArcDirection(e);
        }
    }
}

void MirrorY(GeometryList& work, double y0) {
    for (GeoElement& e : work) {
        e.StartPt.Y = 2 * y0 - e.StartPt.Y;
        e.EndPt.Y = 2 * y0 - e.EndPt.Y;
        if (IsArc(e)) {
            e.CenterPt.Y = 2 * y0 - e.CenterPt.Y;
            SwapArcDirection(e);
        }
    }
}

void WidthScale(GeometryList& work, double f) {
    if (f == 1) {
        return;
    }
    if (std::none_of(work.begin(), work.end(), IsArc)) {
        for (GeoElement& e : work) { // nothing to flatten: scale in place
            e.StartPt.X *= f;
            e.EndPt.X *= f;
        }
        return;
    }
    GeometryList scaled;
    scaled.reserve(work.size());
    for (const GeoElement& e : work) {
        const std::size_t first = scaled.size();
        if (IsArc(e)) {
            ArcElement arc = ToArcElement(e);
            ArcToSegments(arc, WidthScaleArcTolerance, scaled);
        } else {
            scaled.push_back(e);
        }
        for (std::size_t i = first; i < scaled.size(); ++i) {
            scaled[i].StartPt.X *= f;
            scaled[i].EndPt.X *= f;
        }
    }
    work = std::move(scaled);
}

void PlaceChar(GeometryList& charGeometry, const Point3& p, double degrees) {
    TranslateWork(charGeometry, p);
    if (degrees != 0) {
        RotateWork(charGeometry, p, degrees);
    }
}

} // namespace vexo
