#include "core/dxfimport/background_operations.h"

#include <cmath>
#include <exception>

#include "core/common/number_format.h"
#include "core/geometry/geometry_ops.h"

namespace vexo {

namespace {
constexpr double MillimetresPerInch = 25.4;

bool Finite(const Point3& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

bool FiniteElement(const GeoElement& e) {
    return Finite(e.StartPt) && Finite(e.EndPt) && (!IsArc(e) || Finite(e.CenterPt));
}

// Negates `coordinate` everywhere (X mirrors about the Y axis, Y about the X axis); arcs change
// direction.
void Flip(GeometryList& drawing, double Point3::*coordinate) {
    for (GeoElement& e : drawing) {
        e.StartPt.*coordinate = -(e.StartPt.*coordinate);
        e.EndPt.*coordinate = -(e.EndPt.*coordinate);
        if (IsArc(e)) {
            e.CenterPt.*coordinate = -(e.CenterPt.*coordinate);
            e.Kind = Reversed(e.Kind);
        }
    }
}

// Applies `change` to a copy of every element; replaces the drawing only when every result is
// finite, so an overflow loses nothing.
template <typename Change> bool ApplyToAll(GeometryList& drawing, Change change) {
    GeometryList changed;
    changed.reserve(drawing.size());
    for (const GeoElement& e : drawing) {
        GeoElement result = change(e);
        if (!FiniteElement(result)) {
            return false;
        }
        changed.push_back(result);
    }
    drawing = std::move(changed);
    return true;
}

bool Scale(GeometryList& drawing, double factor, bool divide) {
    auto scale = [&](Point3& p) {
        p.X = divide ? p.X / factor : p.X * factor;
        p.Y = divide ? p.Y / factor : p.Y * factor;
    };
    return ApplyToAll(drawing, [&](GeoElement e) {
        scale(e.StartPt);
        scale(e.EndPt);
        if (IsArc(e)) {
            scale(e.CenterPt);
        }
        return e;
    });
}
} // namespace

void FlipBackgroundHorizontal(GeometryList& drawing) {
    Flip(drawing, &Point3::X);
}

void FlipBackgroundVertical(GeometryList& drawing) {
    Flip(drawing, &Point3::Y);
}

bool ShiftBackground(GeometryList& drawing, double dx, double dy) {
    const Point3 offset{dx, dy, 0};
    return ApplyToAll(drawing, [&](const GeoElement& e) { return OffsetElement(e, offset); });
}

double ShiftAmountFromAnswer(std::string_view answer) {
    try {
        return ParseNumber(answer);
    } catch (const std::exception&) {
        return 0;
    }
}

bool ScaleBackgroundInchToMM(GeometryList& drawing) {
    return Scale(drawing, MillimetresPerInch, false);
}

bool ScaleBackgroundMMToInch(GeometryList& drawing) {
    return Scale(drawing, MillimetresPerInch, true);
}

} // namespace vexo
