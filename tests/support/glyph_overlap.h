// How much of a glyph a pen drawing its centre lines covers: the intersection over union of the
// pen's strokes with FreeType's own rendering of the glyph at the same size.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/centre_line_quality.h"

namespace vexo::test {

class GlyphRendering {
public:
    // Null when the file is not a scalable font FreeType can open.
    static std::unique_ptr<GlyphRendering> Open(const std::string& fontFile);
    ~GlyphRendering();
    GlyphRendering(const GlyphRendering&) = delete;
    GlyphRendering& operator=(const GlyphRendering&) = delete;

    // CHR units per font unit, measured as the conversion does: the capital A is 21 units tall.
    double ChrScale() const { return chrScale_; }
    // The width of a vertical stem in font units: the inked width across the middle of "l".
    double StemWidth() const { return stemWidth_; }
    // The stroke contrast of "o": its thinnest inked run (across the top, from the middle column)
    // over its thickest (across the side, along the middle row). Near 1 for faces drawn with an
    // even pen, 0.3 to 0.5 for faces with hairlines.
    double Contrast() const { return contrast_; }
    // Intersection over union of the strokes (CHR units) drawn with a round pen of penWidth (font
    // units) and the glyph of the ASCII code as FreeType renders it; nothing when both are empty.
    std::optional<double> Overlap(int code, const std::vector<StrokePath>& chrStrokes,
                                  double penWidth) const;

private:
    struct Impl;
    explicit GlyphRendering(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    double chrScale_ = 1;
    double stemWidth_ = 0;
    double contrast_ = 1;
};

struct OverlapGlyph {
    int Code = 0;
    double Overlap = 0;
};

// Every printable ASCII glyph of a font file converted to centre lines, drawn with a pen of the
// font's stem width and compared with FreeType's rendering.
struct FaceOverlap {
    double StemWidth = 0; // font units
    double Contrast = 1;
    std::vector<OverlapGlyph> Glyphs;
    std::vector<std::string> Failures; // the file, or glyphs that did not convert, and why
    double Mean() const;
};
FaceOverlap MeasureFaceOverlap(const std::string& fontFile);

// The regular faces of fonts-dejavu-core, fonts-liberation2, fonts-noto-core and
// fonts-freefont-ttf whose overlap is checked, sans, serif and mono of each.
extern const std::vector<std::string> OverlapFaceFiles;

// The font files (.ttf, .otf) a Debian package installed, from dpkg's list of its files; empty
// when the package is not installed.
std::vector<std::string> PackageFontFiles(const std::string& package);

// Faces whose "o" is thinner than this share of its thickest stroke have hairlines.
inline constexpr double HairlineContrast = 0.6;

} // namespace vexo::test
