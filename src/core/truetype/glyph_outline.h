// The outline of one glyph as the outline service hands it over: closed polygons, each a start
// point followed by records of straight segments and of quadratic B-spline control points, with
// the glyph's metrics. Coordinates are font units, Y up, origin at the glyph origin on the
// baseline.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vexo {

struct OutlinePoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

enum class OutlineRecordType : std::uint8_t {
    // Straight segments from the previous point through every point in turn.
    Line = 1,
    // Quadratic B-spline: every point but the last is an off-curve control point, the last is on
    // the curve; between two consecutive control points the curve passes through their midpoint.
    QSpline = 2,
    // Cubic curve points (PostScript-flavoured outlines), which the conversion cannot handle.
    Cubic = 3,
};

struct OutlineRecord {
    OutlineRecordType Type = OutlineRecordType::Line;
    std::vector<OutlinePoint> Points;
    friend bool operator==(const OutlineRecord&, const OutlineRecord&) = default;
};

// Closed implicitly: the last point connects back to Start.
struct OutlinePolygon {
    OutlinePoint Start;
    std::vector<OutlineRecord> Records;
    friend bool operator==(const OutlinePolygon&, const OutlinePolygon&) = default;
};

struct GlyphOutline {
    std::int32_t Height = 0; // black-box height
    float AdvanceX = 0;      // horizontal and vertical cell increments
    float AdvanceY = 0;
    std::vector<OutlinePolygon> Polygons; // empty for an empty glyph such as the space
};

// Where glyph outlines come from: a font file through FreeType, or a fake in tests.
class GlyphOutlineService {
public:
    virtual ~GlyphOutlineService() = default;
    // The glyph of a character code (Windows-1252), or nothing when the font cannot supply it.
    virtual std::optional<GlyphOutline> ReadGlyph(int code) = 0;
};

} // namespace vexo
