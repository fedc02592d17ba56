// Glyph outlines of a font file read with FreeType, unhinted and in font units, so the point size
// plays no part: the conversion normalises the scale on the capital A anyway.
#pragma once

#include <memory>
#include <optional>

#include "core/truetype/font_lookup.h"
#include "core/truetype/glyph_outline.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

class FreeTypeGlyphSource final : public GlyphOutlineService {
public:
    // Opens the face; an error names the file that is missing, not a font, or not an outline
    // font.
    [[nodiscard]] static Result<std::unique_ptr<FreeTypeGlyphSource>>
    Open(const ResolvedFont& font);

    ~FreeTypeGlyphSource() override;
    FreeTypeGlyphSource(const FreeTypeGlyphSource&) = delete;
    FreeTypeGlyphSource& operator=(const FreeTypeGlyphSource&) = delete;

    std::optional<GlyphOutline> ReadGlyph(int code) override;

private:
    struct Impl;
    explicit FreeTypeGlyphSource(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace vexo
