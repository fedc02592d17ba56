// One character at a time from the outline service to CHR lines and width.
#include "core/truetype/glyph_extractor.h"

#include "core/common/number_format.h"

namespace vexo {

namespace {
constexpr int CodeCapitalA = 65;
constexpr double CapitalAHeight = 21; // CHR units
} // namespace

Result<GlyphContours> GlyphExtractor::GetGlyphs(int code) {
    std::optional<GlyphOutline> outline = service_.ReadGlyph(code);
    found_ = outline.has_value();
    if (!outline) {
        return GlyphContours{};
    }
    height_ = outline->Height;
    advanceX_ = outline->AdvanceX;
    Result<GlyphPointList> points = OutlineToPoints(*outline);
    if (!points) {
        return points.Error();
    }
    return GatherContours(points.Value());
}

Result<double> GlyphExtractor::MeasureGlyphScale() {
    Result<GlyphContours> contours = GetGlyphs(CodeCapitalA);
    if (!contours) {
        return contours.Error();
    }
    scale_ = height_ != 0 ? CapitalAHeight / height_ : 1.0;
    return scale_;
}

Result<ExtractedCharacter> GlyphExtractor::ExtractCharacter(int code) {
    Result<GlyphContours> contours = GetGlyphs(code);
    if (!contours) {
        return contours.Error();
    }
    ExtractedCharacter result;
    if (code > 255 || code <= 0) {
        return result;
    }
    result.Found = found_;
    result.Lines = ContoursToLines(contours.Value(), scale_);
    result.Advance = RoundHalfEven(static_cast<double>(advanceX_) * scale_) + 1;
    if (code <= 32) {
        result.Lines.clear(); // the space has a width and no lines
    }
    return result;
}

} // namespace vexo
