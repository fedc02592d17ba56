// One glyph as centre lines: its outline flattened within a tolerance (not the outline
// conversion's fixed twenty points a span), scaled to CHR units, and turned into the single
// strokes that run along the middle of its stems.
#pragma once

#include <vector>

#include "core/geometry/geometry_types.h"
#include "core/medial/centre_line_geometry.h"
#include "core/truetype/glyph_outline.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

// The settings for glyphs in CHR units, where the capital A is 21 units tall (an em is about 30):
// a grid of 0.001 units (snapping moves a point by under 1/30000 em), curved axis edges within
// 0.005 units, lines and arcs within 0.01 units of the axis, which is within the four decimals
// a CHR file keeps.
CentreLineSettings ChrCentreLineSettings();

// Quadratic spans become as many chords as keep within tolerance of the curve (font units). Cubic
// records give the "Unsupported Font Style" error, as in the outline conversion.
[[nodiscard]] Result<std::vector<Contour>> FlattenedContours(const GlyphOutline& outline,
                                                             double tolerance);

// The centre lines of a glyph in CHR units, `scale` CHR units to the font unit; the glyph's fill
// is the non-zero rule of TrueType outlines.
[[nodiscard]] Result<GeometryList> CentreLineGlyph(const GlyphOutline& outline, double scale);

} // namespace vexo
