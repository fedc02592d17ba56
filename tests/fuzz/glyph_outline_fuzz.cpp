// Fuzz target: arbitrary contours of tagged points (as a font file may hold them) through
// polygon building, flattening, contour gathering, line building and the CHR writer. Every
// contour must come out as one closed run of lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/fonts/char_writer.h"
#include "core/truetype/glyph_contours.h"
#include "core/truetype/outline_polygon_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each point is 5 bytes: X and Y as 16-bit integers, then a tag whose low two bits are
    // 0 quadratic control, 1 on-curve, 2 cubic control, 3 end of contour.
    vexo::GlyphOutline outline;
    std::vector<vexo::TaggedPoint> contour;
    auto endContour = [&] {
        if (auto polygon = vexo::PolygonFromContour(contour)) {
            outline.Polygons.push_back(std::move(*polygon));
        }
        contour.clear();
    };
    for (std::size_t i = 0; i + 5 <= size; i += 5) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::memcpy(&x, data + i, 2);
        std::memcpy(&y, data + i + 2, 2);
        const int tag = data[i + 4] & 3;
        if (tag == 3) {
            endContour();
            continue;
        }
        const vexo::PointTag kinds[] = {vexo::PointTag::Conic, vexo::PointTag::On,
                                        vexo::PointTag::Cubic};
        contour.push_back({{static_cast<double>(x), static_cast<double>(y)}, kinds[tag]});
    }
    endContour();

    vexo::Result<vexo::GlyphPointList> points = vexo::OutlineToPoints(outline);
    if (!points) {
        return 0; // cubic points: the unsupported-font error
    }
    const vexo::GlyphContours contours = vexo::GatherContours(points.Value());
    const vexo::GeometryList lines = vexo::ContoursToLines(contours, 21.0 / 1493);
    std::size_t first = 0;
    for (const vexo::GlyphContour& c : contours) {
        if (c.empty() || lines[first + c.size() - 1].EndPt != lines[first].StartPt) {
            __builtin_trap();
        }
        first += c.size();
    }
    if (first != lines.size()) {
        __builtin_trap();
    }
    (void)vexo::WriteCharLine(65, lines, 16);
    return 0;
}
