// Extracts characters of an outline font as closed runs of straight lines in CHR font units, with
// their widths. One extractor lives for one conversion and keeps the scale measured on the
// capital A and the metrics of the last glyph read.
#pragma once

#include <cstdint>

#include "core/geometry/geometry_types.h"
#include "core/truetype/glyph_contours.h"
#include "core/truetype/glyph_outline.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

struct ExtractedCharacter {
    GeometryList Lines; // CHR font units
    double Advance = 0; // CHR width, a whole number
    bool Found = false; // the font has a glyph for the character (perhaps an empty one)
};

class GlyphExtractor {
public:
    explicit GlyphExtractor(GlyphOutlineService& service) : service_(service) {}

    // Reads the contours of one glyph and keeps its metrics. A glyph the service cannot supply
    // gives no contours and leaves the metrics of the previous glyph.
    [[nodiscard]] Result<GlyphContours> GetGlyphs(int code);

    // Gives and keeps the scale that makes the capital A 21 units tall; 1 when A has no height
    // (including an A the font cannot supply before any other glyph was read).
    [[nodiscard]] Result<double> MeasureGlyphScale();

    // The character's lines at the measured scale and its width: the advance times the scale,
    // rounded half to even, plus one. Codes outside 1-255 give nothing; codes up to 32 (the
    // space) keep their width but no lines.
    [[nodiscard]] Result<ExtractedCharacter> ExtractCharacter(int code);

private:
    GlyphOutlineService& service_;
    double scale_ = 1;
    std::int32_t height_ = 0;
    float advanceX_ = 0;
    bool found_ = false; // the last glyph asked for was supplied
};

} // namespace vexo
