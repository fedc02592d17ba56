// Grouping of tagged contour points into line and quadratic spline records.
#include "core/truetype/outline_polygon_builder.h"

#include <vector>

namespace vexo {

namespace {

class RecordBuilder {
public:
    explicit RecordBuilder(OutlinePolygon& polygon) : polygon_(polygon) {}

    void Add(const TaggedPoint& p) {
        switch (p.Tag) {
        case PointTag::On:
            if (controls_.empty()) {
                AppendTo(OutlineRecordType::Line, p.Point);
            } else {
                controls_.push_back(p.Point);
                FlushSpline();
            }
            break;
        case PointTag::Conic:
            controls_.push_back(p.Point);
            break;
        case PointTag::Cubic:
            // Any cubic point makes the glyph unusable; keep it visible as its own record.
            FlushSpline();
            AppendTo(OutlineRecordType::Cubic, p.Point);
            break;
        }
    }

    // Trailing control points curve back to the start.
    void Close(const OutlinePoint& start) {
        if (!controls_.empty()) {
            controls_.push_back(start);
            FlushSpline();
        }
    }

private:
    void AppendTo(OutlineRecordType type, const OutlinePoint& point) {
        if (polygon_.Records.empty() || polygon_.Records.back().Type != type ||
            type == OutlineRecordType::QSpline) {
            polygon_.Records.push_back({type, {}});
        }
        polygon_.Records.back().Points.push_back(point);
    }

    void FlushSpline() {
        if (controls_.empty()) {
            return;
        }
        polygon_.Records.push_back({OutlineRecordType::QSpline, std::move(controls_)});
        controls_.clear();
    }

    OutlinePolygon& polygon_;
    std::vector<OutlinePoint> controls_;
};

} // namespace

std::optional<OutlinePolygon> PolygonFromContour(std::span<const TaggedPoint> contour) {
    if (contour.empty()) {
        return std::nullopt;
    }
    OutlinePolygon polygon;
    std::span<const TaggedPoint> rest = contour;
    const TaggedPoint& first = contour.front();
    const TaggedPoint& last = contour.back();
    if (first.Tag == PointTag::On) {
        polygon.Start = first.Point;
        rest = contour.subspan(1);
    } else if (last.Tag == PointTag::On) {
        polygon.Start = last.Point;
        rest = contour.first(contour.size() - 1);
    } else {
        polygon.Start = {(first.Point.X + last.Point.X) / 2, (first.Point.Y + last.Point.Y) / 2};
    }
    RecordBuilder builder(polygon);
    for (const TaggedPoint& p : rest) {
        builder.Add(p);
    }
    builder.Close(polygon.Start);
    return polygon;
}

} // namespace vexo
