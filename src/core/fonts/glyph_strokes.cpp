#include "core/fonts/glyph_strokes.h"

#include <algorithm>

namespace vexo {

std::optional<StrokeBounds> BoundsOf(const GeometryList& strokes) {
    if (strokes.empty()) {
        return std::nullopt;
    }
    const Point3& first = strokes.front().StartPt;
    StrokeBounds box{first.X, first.Y, first.X, first.Y};
    for (const GeoElement& e : strokes) {
        for (const Point3& p : {e.StartPt, e.EndPt}) {
            box.MinX = std::min(box.MinX, p.X);
            box.MinY = std::min(box.MinY, p.Y);
            box.MaxX = std::max(box.MaxX, p.X);
            box.MaxY = std::max(box.MaxY, p.Y);
        }
    }
    return box;
}

std::vector<double> CrossingsAt(const GeometryList& strokes, double y) {
    std::vector<double> xs;
    for (const GeoElement& e : strokes) {
        const Point3& a = e.StartPt;
        const Point3& b = e.EndPt;
        if (a.Y != b.Y && (a.Y - y) * (b.Y - y) <= 0) {
            xs.push_back(a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y));
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

GeometryList Polyline(std::initializer_list<Point3> points) {
    GeometryList lines;
    const Point3* previous = nullptr;
    for (const Point3& p : points) {
        if (previous != nullptr) {
            lines.push_back({ElementKind::Line, *previous, p, {}});
        }
        previous = &p;
    }
    return lines;
}

GeometryList Transformed(const GeometryList& strokes, const StrokeTransform& t) {
    const auto map = [&t](const Point3& p) {
        return Point3{p.X * t.ScaleX + p.Y * t.Shear + t.Dx, p.Y * t.ScaleY + t.Dy, p.Z};
    };
    GeometryList out;
    out.reserve(strokes.size());
    for (const GeoElement& e : strokes) {
        out.push_back({e.Kind, map(e.StartPt), map(e.EndPt), map(e.CenterPt)});
    }
    return out;
}

void AppendStrokes(GeometryList& strokes, const GeometryList& more) {
    strokes.insert(strokes.end(), more.begin(), more.end());
}

std::size_t CountRuns(const GeometryList& strokes) {
    std::size_t runs = strokes.empty() ? 0 : 1;
    for (std::size_t i = 1; i < strokes.size(); ++i) {
        if (!(strokes[i].StartPt == strokes[i - 1].EndPt)) {
            ++runs;
        }
    }
    return runs;
}

GeometryList WithoutRunsAbove(const GeometryList& strokes, double y) {
    GeometryList kept;
    std::size_t start = 0;
    while (start < strokes.size()) {
        std::size_t end = start + 1;
        while (end < strokes.size() && strokes[end].StartPt == strokes[end - 1].EndPt) {
            ++end;
        }
        const bool above =
            std::all_of(strokes.begin() + static_cast<std::ptrdiff_t>(start),
                        strokes.begin() + static_cast<std::ptrdiff_t>(end),
                        [y](const GeoElement& e) { return e.StartPt.Y > y && e.EndPt.Y > y; });
        if (!above) {
            kept.insert(kept.end(), strokes.begin() + static_cast<std::ptrdiff_t>(start),
                        strokes.begin() + static_cast<std::ptrdiff_t>(end));
        }
        start = end;
    }
    return kept;
}

} // namespace vexo
