#include "support/glyph_overlap.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/truetype/centre_line_glyph.h"
#include "core/truetype/freetype_glyph_source.h"
#include "core/truetype/glyph_extractor.h"

namespace vexo::test {

namespace {

// Pixels per em of the comparison: stems come out ten to twenty pixels wide.
constexpr int PixelsPerEm = 160;

} // namespace

struct GlyphRendering::Impl {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    ~Impl() {
        if (Face) {
            FT_Done_Face(Face);
        }
        if (Library) {
            FT_Done_FreeType(Library);
        }
    }
    // The anti-aliased, unhinted rendering of a character, or null.
    const FT_Bitmap* Render(int code) const {
        const FT_UInt index = FT_Get_Char_Index(Face, static_cast<FT_ULong>(code));
        if (index == 0 || FT_Load_Glyph(Face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) {
            return nullptr;
        }
        return &Face->glyph->bitmap;
    }
};

GlyphRendering::GlyphRendering(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlyphRendering::~GlyphRendering() = default;

std::unique_ptr<GlyphRendering> GlyphRendering::Open(const std::string& fontFile) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->Library) != 0 ||
        FT_New_Face(impl->Library, fontFile.c_str(), 0, &impl->Face) != 0 ||
        !FT_IS_SCALABLE(impl->Face) || FT_Set_Pixel_Sizes(impl->Face, 0, PixelsPerEm) != 0) {
        return nullptr;
    }
    std::unique_ptr<GlyphRendering> rendering(new GlyphRendering(std::move(impl)));
    FT_Face face = rendering->impl_->Face;
    const FT_UInt a = FT_Get_Char_Index(face, 'A');
    if (a != 0 && FT_Load_Glyph(face, a, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        FT_BBox box{};
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        if (box.yMax > box.yMin) {
            rendering->chrScale_ = 21.0 / static_cast<double>(box.yMax - box.yMin);
        }
    }
    if (const FT_Bitmap* l = rendering->impl_->Render('l'); l && l->rows > 0) {
        const unsigned char* row = l->buffer + static_cast<std::ptrdiff_t>(l->rows / 2) * l->pitch;
        double inked = 0;
        for (unsigned c = 0; c < l->width; ++c) {
            inked += row[c] / 255.0;
        }
        rendering->stemWidth_ = inked * face->units_per_EM / PixelsPerEm;
    }
    if (const FT_Bitmap* o = rendering->impl_->Render('o'); o && o->rows > 0 && o->width > 0) {
        const auto inked = [o](unsigned row, unsigned column) {
            return o->buffer[static_cast<std::ptrdiff_t>(row) * o->pitch + column] >= 128;
        };
        unsigned top = 0;
        while (top < o->rows && !inked(top, o->width / 2)) {
            ++top;
        }
        unsigned thin = 0;
        while (top + thin < o->rows && inked(top + thin, o->width / 2)) {
            ++thin;
        }
        unsigned left = 0;
        while (left < o->width && !inked(o->rows / 2, left)) {
            ++left;
        }
        unsigned thick = 0;
        while (left + thick < o->width && inked(o->rows / 2, left + thick)) {
            ++thick;
        }
        if (thick > 0) {
            rendering->contrast_ = static_cast<double>(thin) / thick;
        }
    }
    return rendering;
}

std::optional<double> GlyphRendering::Overlap(int code, const std::vector<StrokePath>& chrStrokes,
                                              double penWidth) const {
    const FT_Bitmap* bitmap = impl_->Render(code);
    if (bitmap == nullptr) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = impl_->Face->glyph;
    // Pixel coordinates with Y up and the glyph origin at 0: column c covers x from c to c + 1.
    const double pixelsPerUnit = static_cast<double>(PixelsPerEm) / impl_->Face->units_per_EM;
    const double toPixels = pixelsPerUnit / chrScale_;
    const double penRadius = penWidth / 2 * pixelsPerUnit;
    int left = slot->bitmap_left;
    int right = left + static_cast<int>(bitmap->width);
    int top = slot->bitmap_top;
    int bottom = top - static_cast<int>(bitmap->rows);
    for (const StrokePath& path : chrStrokes) {
        for (const ContourPoint& p : path) {
            left = std::min(left, static_cast<int>(std::floor(p.X * toPixels - penRadius)) - 1);
            right = std::max(right, static_cast<int>(std::ceil(p.X * toPixels + penRadius)) + 1);
            bottom = std::min(bottom, static_cast<int>(std::floor(p.Y * toPixels - penRadius)) - 1);
            top = std::max(top, static_cast<int>(std::ceil(p.Y * toPixels + penRadius)) + 1);
        }
    }
    const int width = right - left;
    const int height = top - bottom;
    std::vector<unsigned char> pen(static_cast<std::size_t>(width) * height, 0);
    const auto mark = [&](double ax, double ay, double bx, double by) {
        const int c0 =
            std::max(0, static_cast<int>(std::floor(std::min(ax, bx) - penRadius)) - left);
        const int c1 =
            std::min(width - 1, static_cast<int>(std::ceil(std::max(ax, bx) + penRadius)) - left);
        const int r0 =
            std::max(0, static_cast<int>(std::floor(std::min(ay, by) - penRadius)) - bottom);
        const int r1 = std::min(height - 1,
                                static_cast<int>(std::ceil(std::max(ay, by) + penRadius)) - bottom);
        const double dx = bx - ax, dy = by - ay;
        const double l2 = dx * dx + dy * dy;
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const double px = left + c + 0.5, py = bottom + r + 0.5;
                const double t =
                    l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0;
                if (std::hypot(px - ax - t * dx, py - ay - t * dy) <= penRadius) {
                    pen[static_cast<std::size_t>(r) * width + c] = 1;
                }
            }
        }
    };
    for (const StrokePath& path : chrStrokes) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const ContourPoint& a = path[i == 0 ? 0 : i - 1];
            const ContourPoint& b = path[i];
            mark(a.X * toPixels, a.Y * toPixels, b.X * toPixels, b.Y * toPixels);
        }
    }
    long both = 0, either = 0;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // The bitmap's first row is its top.
            const int bx = left + c - slot->bitmap_left;
            const int by = slot->bitmap_top - 1 - (bottom + r);
            const bool inked =
                bx >= 0 && bx < static_cast<int>(bitmap->width) && by >= 0 &&
                by < static_cast<int>(bitmap->rows) &&
                bitmap->buffer[static_cast<std::ptrdiff_t>(by) * bitmap->pitch + bx] >= 128;
            const bool drawn = pen[static_cast<std::size_t>(r) * width + c] != 0;
            both += inked && drawn;
            either += inked || drawn;
        }
    }
    if (either == 0) {
        return std::nullopt;
    }
    return static_cast<double>(both) / static_cast<double>(either);
}

const std::vector<std::string> OverlapFaceFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
    "/usr/share/fonts/truetype/freefont/FreeMono.ttf",
};

std::vector<std::string> PackageFontFiles(const std::string& package) {
    std::vector<std::string> files;
    std::ifstream list("/var/lib/dpkg/info/" + package + ".list");
    std::string line;
    while (std::getline(list, line)) {
        if ((line.ends_with(".ttf") || line.ends_with(".otf")) &&
            std::filesystem::is_regular_file(line)) {
            files.push_back(line);
        }
    }
    return files;
}

double FaceOverlap::Mean() const {
    double sum = 0;
    for (const OverlapGlyph& g : Glyphs) {
        sum += g.Overlap;
    }
    return Glyphs.empty() ? 0 : sum / static_cast<double>(Glyphs.size());
}

FaceOverlap MeasureFaceOverlap(const std::string& fontFile) {
    FaceOverlap face;
    const std::unique_ptr<GlyphRendering> rendering = GlyphRendering::Open(fontFile);
    auto source = FreeTypeGlyphSource::Open(ResolvedFont{fontFile, 0, false, {}});
    if (!rendering || !source) {
        face.Failures.push_back("cannot open " + fontFile);
        return face;
    }
    face.StemWidth = rendering->StemWidth();
    face.Contrast = rendering->Contrast();
    GlyphExtractor extractor(*source.Value());
    const Result<double> scale = extractor.MeasureGlyphScale();
    for (int code = 33; code <= 126 && scale; ++code) {
        const std::optional<GlyphOutline> outline = source.Value()->ReadGlyph(code);
        if (!outline) {
            continue;
        }
        const Result<GeometryList> lines = CentreLineGlyph(*outline, scale.Value());
        if (!lines) {
            face.Failures.push_back(std::string(1, static_cast<char>(code)) + ": " +
                                    lines.Error().Description());
            continue;
        }
        const std::optional<double> overlap =
            rendering->Overlap(code, ElementPaths(lines.Value(), 1e-3), face.StemWidth);
        if (overlap) {
            face.Glyphs.push_back({code, *overlap});
        }
    }
    return face;
}

} // namespace vexo::test
