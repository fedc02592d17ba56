// FreeType glyph loading: unhinted outlines in font units, with the synthetic bold and slant that
// fontconfig asks for when a family has no such face of its own.
#include "core/truetype/freetype_glyph_source.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <cmath>
#include <vector>

#include "core/common/cp1252.h"
#include "core/truetype/outline_polygon_builder.h"

namespace vexo {

namespace {

// Decodes the UTF-8 form of one Windows-1252 character.
FT_ULong UnicodeOfCp1252(int code) {
    const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(code)));
    const auto byte = [&](std::size_t i) {
        return static_cast<FT_ULong>(static_cast<unsigned char>(utf8[i]));
    };
    switch (utf8.size()) {
    case 1:
        return byte(0);
    case 2:
        return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    default:
        return 0;
    }
}

FT_Fixed ToFixed(double value) {
    return static_cast<FT_Fixed>(std::lround(value * 65536.0));
}

PointTag TagOf(char tag) {
    switch (FT_CURVE_TAG(tag)) {
    case FT_CURVE_TAG_ON:
        return PointTag::On;
    case FT_CURVE_TAG_CONIC:
        return PointTag::Conic;
    default:
        return PointTag::Cubic;
    }
}

std::vector<OutlinePolygon> PolygonsOf(const FT_Outline& outline) {
    std::vector<OutlinePolygon> polygons;
    std::vector<TaggedPoint> contour;
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        const int last = outline.contours[c];
        contour.clear();
        for (int i = first; i <= last && i < outline.n_points; ++i) {
            contour.push_back({{static_cast<double>(outline.points[i].x),
                                static_cast<double>(outline.points[i].y)},
                               TagOf(outline.tags[i])});
        }
        if (std::optional<OutlinePolygon> polygon = PolygonFromContour(contour)) {
            polygons.push_back(std::move(*polygon));
        }
        first = last + 1;
    }
    return polygons;
}

} // namespace

struct FreeTypeGlyphSource::Impl {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    bool SymbolCharmap = false;
    ResolvedFont Font;

    ~Impl() {
        if (Face) {
            FT_Done_Face(Face);
        }
        if (Library) {
            FT_Done_FreeType(Library);
        }
    }
};

FreeTypeGlyphSource::FreeTypeGlyphSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FreeTypeGlyphSource::~FreeTypeGlyphSource() = default;

Result<std::unique_ptr<FreeTypeGlyphSource>> FreeTypeGlyphSource::Open(const ResolvedFont& font) {
    auto impl = std::make_unique<Impl>();
    impl->Font = font;
    if (FT_Init_FreeType(&impl->Library) != 0) {
        return TrueTypeFailure(StatusKind::Input, ErrorFileAccess,
                               "Cannot start the font engine: " + font.FilePath, font.FilePath);
    }
    const FT_Error error =
        FT_New_Face(impl->Library, font.FilePath.c_str(), font.FaceIndex, &impl->Face);
    if (error == FT_Err_Cannot_Open_Resource) {
        return TrueTypeFailure(StatusKind::Input, ErrorFileAccess,
                               "Cannot open the font file: " + font.FilePath, font.FilePath);
    }
    if (error != 0) {
        return TrueTypeFailure(StatusKind::Input, ErrorInvalidFileFormat,
                               "Not a font file: " + font.FilePath, font.FilePath);
    }
    if (!FT_IS_SCALABLE(impl->Face)) {
        return TrueTypeFailure(StatusKind::Unsupported, ErrorInvalidFileFormat,
                               "Not an outline font: " + font.FilePath, font.FilePath);
    }
    // Symbol fonts map their characters into the private area at U+F000.
    if (!impl->Face->charmap || impl->Face->charmap->encoding != FT_ENCODING_UNICODE) {
        impl->SymbolCharmap = FT_Select_Charmap(impl->Face, FT_ENCODING_MS_SYMBOL) == 0;
    }
    return std::unique_ptr<FreeTypeGlyphSource>(new FreeTypeGlyphSource(std::move(impl)));
}

std::optional<GlyphOutline> FreeTypeGlyphSource::ReadGlyph(int code) {
    if (code < 0 || code > 255) {
        return std::nullopt;
    }
    FT_Face face = impl_->Face;
    FT_UInt index = FT_Get_Char_Index(face, UnicodeOfCp1252(code));
    if (index == 0 && impl_->SymbolCharmap) {
        index = FT_Get_Char_Index(face, 0xF000 + static_cast<FT_ULong>(code));
    }
    if (index == 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
            0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return std::nullopt;
    }
    FT_Outline& outline = face->glyph->outline;
    FT_Pos advanceX = face->glyph->metrics.horiAdvance;
    FT_Pos advanceY = face->glyph->metrics.vertAdvance;
    const ResolvedFont& font = impl_->Font;
    if (font.Embolden) {
        // The strength FreeType itself uses for synthetic bold, here in font units.
        const FT_Pos strength = face->units_per_EM / 24;
        FT_Outline_EmboldenXY(&outline, strength, strength);
        advanceX += strength;
        advanceY += strength;
    }
    if (font.Matrix != OutlineMatrix{}) {
        FT_Matrix matrix{ToFixed(font.Matrix.XX), ToFixed(font.Matrix.XY), ToFixed(font.Matrix.YX),
                         ToFixed(font.Matrix.YY)};
        FT_Outline_Transform(&outline, &matrix);
    }
    GlyphOutline glyph;
    FT_BBox box{};
    if (outline.n_points > 0 && FT_Outline_Get_BBox(&outline, &box) == 0) {
        glyph.Height = static_cast<std::int32_t>(box.yMax - box.yMin);
    }
    glyph.AdvanceX = static_cast<float>(advanceX);
    glyph.AdvanceY = static_cast<float>(advanceY);
    glyph.Polygons = PolygonsOf(outline);
    return glyph;
}

} // namespace vexo
