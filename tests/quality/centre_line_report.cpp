// The centre-line quality figures as a report, and sheets of glyphs to look at:
//   centre_line_report round-trip
//       the round trip on the shipped Hershey faces: mean and largest distances, worst glyphs
//   centre_line_report overlap
//       the intersection over union of centre lines drawn with the stem width and FreeType's
//       rendering, for the regular faces of the four font packages: means and worst glyphs
//   centre_line_report font-sheet FONT.ttf OUT.png [CHARACTERS]
//       outline, centre lines, and the centre lines drawn with the stem width
//   centre_line_report hershey-sheet FONT.chr OUT.png [CHARACTERS]
//       strokes, thickened outline and centre lines of every glyph (or of the characters given)
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/number_format.h"
#include "core/fonts/char_geometry.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_ops.h"
#include "core/medial/centre_line_geometry.h"
#include "core/truetype/centre_line_glyph.h"
#include "core/truetype/freetype_glyph_source.h"
#include "core/truetype/glyph_extractor.h"
#include "support/centre_line_quality.h"
#include "support/glyph_overlap.h"

namespace vexo {
namespace {

// A row holds at most 10 cells; a sheet with fewer cells gets a narrower image.
constexpr int MaxColumns = 10;
constexpr double CellUnits = 40; // CHR units per glyph cell on a sheet
// At 12 pixels a unit, a 40-unit cell is 480 pixels square.
constexpr double PixelsPerUnit = 12;

// A sheet of glyph cells drawn with Qt, saved as PNG.
class Sheet {
public:
    // columns_ is declared before image_, so it is set first and the image size can use it. The
    // row count rounds up: 23 cells give 10 columns and (23 + 9) / 10 = 3 rows, an image of 4800
    // by 1440 pixels.
    explicit Sheet(int cells)
        : columns_(std::min(cells, MaxColumns)),
          image_(static_cast<int>(columns_ * CellUnits * PixelsPerUnit),
                 static_cast<int>(((cells + columns_ - 1) / columns_) * CellUnits * PixelsPerUnit),
                 QImage::Format_RGB32) {
        // The painter stays open on the image from here until Save ends it.
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
    }
    // Sets the origin for the next glyph: 6 units in from the cell's left edge and 10 units above
    // its bottom edge. Index 12 with 10 columns gives x = 2 * 40 + 6 = 86 and y = 2 * 40 - 10 =
    // 70.
    void Cell(int index) {
        x_ = (index % columns_) * CellUnits + 6;
        y_ = (index / columns_ + 1) * CellUnits - 10;
    }
    // All contours go into one path filled by the non-zero winding rule, so overlapping parts fill
    // as one shape, and a hole shows empty only where its contour runs the opposite way to the one
    // around it.
    void Contours(const std::vector<Contour>& contours, QColor fill, QColor line) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const Contour& c : contours) {
            for (std::size_t i = 0; i < c.size(); ++i) {
                i == 0 ? path.moveTo(At(c[i])) : path.lineTo(At(c[i]));
            }
            path.closeSubpath();
        }
        painter_.setPen(QPen(line, 1));
        painter_.setBrush(fill);
        painter_.drawPath(path);
    }
    // Each path is drawn as a polyline with round caps and joins, with width in pixels. A
    // one-point path has no length, so its point is also drawn explicitly.
    void Paths(const std::vector<test::StrokePath>& paths, QColor color, double width) {
        painter_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setBrush(Qt::NoBrush);
        for (const test::StrokePath& p : paths) {
            QPainterPath path(At(p[0]));
            for (std::size_t i = 1; i < p.size(); ++i) {
                path.lineTo(At(p[i]));
            }
            if (p.size() == 1) {
                painter_.drawPoint(At(p[0]));
            }
            painter_.drawPath(path);
        }
    }
    // Ends the painter, so nothing can be drawn on the sheet after saving; returns whether Qt
    // wrote the PNG.
    bool Save(const std::string& path) {
        painter_.end();
        return image_.save(QString::fromStdString(path), "PNG");
    }

private:
    // Converts a glyph point to pixels relative to the current cell. y is subtracted because glyph
    // y grows upwards while image y grows downwards.
    QPointF At(const ContourPoint& p) const {
        return {(x_ + p.X) * PixelsPerUnit, (y_ - p.Y) * PixelsPerUnit};
    }
    int columns_;
    QImage image_;
    QPainter painter_;
    // The current cell's origin in glyph units; both are 0 until Cell is called.
    double x_ = 0, y_ = 0;
};

// Thickens each glyph's strokes into an outline, computes its centre lines, and draws the outline,
// the strokes (blue) and the centre lines (red) in one cell per glyph. A glyph with no strokes, or
// one not in the given characters, takes no cell.
int HersheySheet(const std::string& fontPath, const std::string& outPath, const std::string& only) {
    StrokeFont font;
    if (!LoadFont(font, fontPath).Ok()) {
        std::cerr << "cannot read " << fontPath << "\n";
        return 1;
    }
    // 'H' sets the scale for every glyph, so all glyphs are thickened with the same pen.
    const ParsedGlyph h = ParseCharDefinition(font.Definitions['H']);
    Point3 low, high;
    GeometryExtents(h.Elements, low, high);
    // The pen is 8% of the H's height: an H 21 units tall gives a width of 1.68.
    const double width = 0.08 * (high.Y - low.Y);
    // 94 is the count of codes 33 to 126. Glyphs with no strokes are skipped below, which leaves
    // empty cells at the end of the sheet.
    Sheet sheet(only.empty() ? 94 : static_cast<int>(only.size()));
    int index = 0;
    for (int code = 33; code <= 126; ++code) {
        const ParsedGlyph glyph = ParseCharDefinition(font.Definitions[code]);
        const std::vector<test::StrokePath> strokes = test::ElementPaths(glyph.Elements, 1e-3);
        if (strokes.empty() || (!only.empty() && only.find(static_cast<char>(code)) == only.npos)) {
            continue;
        }
        const std::vector<Contour> outline = test::ThickenedStrokes(strokes, width);
        // The centre lines are computed from the thickened outline, not from the strokes, so
        // drawing the strokes underneath shows how closely they are recovered.
        const Result<GeometryList> lines = CentreLineGeometry(outline, ChrCentreLineSettings());
        sheet.Cell(index++);
        sheet.Contours(outline, QColor(225, 225, 225), QColor(160, 160, 160));
        sheet.Paths(strokes, QColor(50, 100, 220), 3);
        // A glyph whose centre lines fail keeps its cell with the outline and strokes, and its
        // code and error go to standard error.
        if (lines) {
            sheet.Paths(test::ElementPaths(lines.Value(), 1e-3), QColor(220, 30, 30), 1.5);
        } else {
            std::cerr << code << ": " << lines.Error().Description() << "\n";
        }
    }
    return sheet.Save(outPath) ? 0 : 1;
}

// A font file's glyphs: the outline, the centre lines, and the centre lines drawn with a pen of
// the stem width as the overlap measures them.
int FontSheet(const std::string& fontFile, const std::string& outPath, const std::string& only) {
    // Both the FreeType source and the rendering used for the overlap must open; otherwise the
    // function exits with 1 before drawing anything.
    auto source = FreeTypeGlyphSource::Open(ResolvedFont{fontFile, 0, false, {}});
    const std::unique_ptr<test::GlyphRendering> rendering = test::GlyphRendering::Open(fontFile);
    if (!source || !rendering) {
        std::cerr << "cannot open " << fontFile << "\n";
        return 1;
    }
    GlyphExtractor extractor(*source.Value());
    // scale converts font units to CHR units. The flattening tolerance 0.02 / scale is 0.02 CHR
    // units in font units: with a scale of 0.01 it is 2 font units.
    const double scale = extractor.MeasureGlyphScale().Value();
    // The stem width is converted to CHR units, the same units as the sheet.
    const double pen = rendering->StemWidth() * scale;
    Sheet sheet(only.empty() ? 94 : static_cast<int>(only.size()));
    int index = 0;
    for (int code = 33; code <= 126; ++code) {
        if (!only.empty() && only.find(static_cast<char>(code)) == only.npos) {
            continue;
        }
        const std::optional<GlyphOutline> outline = source.Value()->ReadGlyph(code);
        if (!outline) {
            continue;
        }
        // Contours are flattened in font units and then scaled, so they land in the same CHR units
        // as the centre lines, which CentreLineGlyph computes from the raw outline and scale.
        std::vector<Contour> contours = FlattenedContours(*outline, 0.02 / scale).Value();
        for (Contour& c : contours) {
            for (ContourPoint& p : c) {
                p = {p.X * scale, p.Y * scale};
            }
        }
        sheet.Cell(index++);
        sheet.Contours(contours, QColor(215, 215, 215), QColor(150, 150, 150));
        const Result<GeometryList> lines = CentreLineGlyph(*outline, scale);
        if (!lines) {
            std::cerr << code << ": " << lines.Error().Description() << "\n";
            continue;
        }
        const std::vector<test::StrokePath> paths = test::ElementPaths(lines.Value(), 1e-3);
        // Drawn twice: first a translucent pen of the stem width (converted to pixels), as the
        // overlap measures the lines, then thin red lines on top.
        sheet.Paths(paths, QColor(40, 120, 220, 70), pen * PixelsPerUnit);
        sheet.Paths(paths, QColor(220, 30, 30), 1.5);
    }
    return sheet.Save(outPath) ? 0 : 1;
}

// How long the centre lines of every glyph of codes 32-255 take, without reading the file.
int Speed(const std::string& fontFile) {
    // All outlines are read before the clock starts, so the timings leave out reading the file.
    auto source = FreeTypeGlyphSource::Open(ResolvedFont{fontFile, 0, false, {}});
    GlyphExtractor extractor(*source.Value());
    const double scale = extractor.MeasureGlyphScale().Value();
    std::vector<GlyphOutline> outlines;
    for (int code = 32; code <= 255; ++code) {
        if (std::optional<GlyphOutline> outline = source.Value()->ReadGlyph(code)) {
            outlines.push_back(std::move(*outline));
        }
    }
    // The first timing covers the full CentreLineGlyph call for each outline; elements sums the
    // sizes of its results.
    const auto start = std::chrono::steady_clock::now();
    std::size_t elements = 0;
    for (const GlyphOutline& outline : outlines) {
        elements += CentreLineGlyph(outline, scale).Value().size();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The medial axes alone, for the share of the diagram.
    std::size_t segments = 0;
    const auto axisStart = std::chrono::steady_clock::now();
    for (const GlyphOutline& outline : outlines) {
        std::vector<Contour> contours = FlattenedContours(outline, 0.02 / scale).Value();
        for (Contour& c : contours) {
            segments += c.size();
            for (ContourPoint& p : c) {
                p = {p.X * scale, p.Y * scale};
            }
        }
        (void)BuildMedialAxis(contours, ChrCentreLineSettings().Axis);
    }
    const std::chrono::duration<double> axisTook = std::chrono::steady_clock::now() - axisStart;
    std::cout << outlines.size() << " glyphs, " << segments << " outline segments, " << elements
              << " elements in " << FormatNumber(took.count(), "0.000") << " s, the axes alone "
              << FormatNumber(axisTook.count(), "0.000") << " s\n";
    return 0;
}

// Every face of the four font packages converted: codes 32-255 of each, as the conversion reads
// them. Failures are listed; the count of glyphs and the time are summed.
int AllFaces() {
    // Every file counts as a face, including one that fails to open, which also counts as one
    // failure.
    std::size_t faces = 0;
    std::size_t glyphs = 0;
    std::size_t failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const char* package :
         {"fonts-dejavu-core", "fonts-liberation2", "fonts-noto-core", "fonts-freefont-ttf"}) {
        for (const std::string& file : test::PackageFontFiles(package)) {
            ++faces;
            auto source = FreeTypeGlyphSource::Open(ResolvedFont{file, 0, false, {}});
            if (!source) {
                std::cout << file << ": " << source.Error().Description() << "\n";
                ++failures;
                continue;
            }
            GlyphExtractor extractor(*source.Value());
            const Result<double> scale = extractor.MeasureGlyphScale();
            // If the scale cannot be measured, the face's glyphs are all skipped without counting
            // a failure.
            for (int code = 32; code <= 255 && scale; ++code) {
                const std::optional<GlyphOutline> outline = source.Value()->ReadGlyph(code);
                if (!outline) {
                    continue;
                }
                ++glyphs;
                const Result<GeometryList> lines = CentreLineGlyph(*outline, scale.Value());
                if (!lines) {
                    ++failures;
                    std::cout << file << " code " << code << ": " << lines.Error().Description()
                              << "\n";
                }
            }
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::cout << faces << " faces, " << glyphs << " glyphs, " << failures << " failures, "
              << FormatNumber(took.count(), "0.0") << " s\n";
    // Exits 1 if any face or glyph failed.
    return failures == 0 ? 0 : 1;
}

// Gives a distance in pen widths: 0.3 units with a pen of 1.5 prints 0.200.
std::string Widths(double value, double width) {
    return FormatNumber(value / width, "0.000");
}

// Round trip on the shipped single-stroke faces: the figures of each face and its worst glyphs.
int RoundTripReport() {
    // Both faces are loaded from the Fonts folder of the built program.
    for (const char* face : {"simplex_sans.chr", "simplex_roman.chr"}) {
        const test::RoundTrip trip =
            test::HersheyRoundTrip(std::string(VEXO_BUILD_PROGRAM_DIR) + "/Fonts/" + face);
        for (const std::string& failure : trip.Failures) {
            std::cout << face << ": " << failure << "\n";
        }
        const double w = trip.Width;
        std::cout << face << ": pen " << FormatNumber(w, "0.00") << " units; mean distance "
                  << Widths(trip.Face.MeanFromReference(), w) << " w strokes to centre lines, "
                  << Widths(trip.Face.MeanFromResult(), w) << " w back; largest "
                  << Widths(trip.Face.MaxFromReference, w) << " w and "
                  << Widths(trip.Face.MaxFromResult, w) << " w (over the "
                  << FormatNumber(100.0 * static_cast<double>(trip.Face.Lone) /
                                      static_cast<double>(trip.Face.FromReference),
                                  "0")
                  << "% of stroke points the pen shows alone)\n  worst glyphs (means, largest):";
        std::vector<test::RoundTripGlyph> glyphs = trip.Glyphs;
        // Glyphs are sorted by the larger of their two mean distances, worst first; only the first
        // eight are printed.
        std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) {
            return std::max(a.Distances.MeanFromReference(), a.Distances.MeanFromResult()) >
                   std::max(b.Distances.MeanFromReference(), b.Distances.MeanFromResult());
        });
        for (std::size_t i = 0; i < std::min<std::size_t>(8, glyphs.size()); ++i) {
            const test::PathDistances& d = glyphs[i].Distances;
            std::cout << " '" << static_cast<char>(glyphs[i].Code) << "' "
                      << Widths(d.MeanFromReference(), w) << "/" << Widths(d.MeanFromResult(), w)
                      << " (" << Widths(d.MaxFromReference, w) << "/" << Widths(d.MaxFromResult, w)
                      << ")";
        }
        std::cout << "\n";
    }
    return 0;
}

// For calibration: the mean overlap of the whole medial axis, unpruned and unextended, drawn
// with the same pen. Where the pen is wider than a face's hairlines this is low too: the
// shortfall is the pen's, not the centre lines'.
double WholeAxisOverlap(const std::string& fontFile, double stemWidth) {
    // Flattens and scales each glyph as FontSheet does, but draws every edge of the raw medial
    // axis as a path, with nothing removed or added.
    auto source = FreeTypeGlyphSource::Open(ResolvedFont{fontFile, 0, false, {}});
    const std::unique_ptr<test::GlyphRendering> rendering = test::GlyphRendering::Open(fontFile);
    GlyphExtractor extractor(*source.Value());
    const double scale = extractor.MeasureGlyphScale().Value();
    double sum = 0;
    int count = 0;
    for (int code = 33; code <= 126; ++code) {
        const std::optional<GlyphOutline> outline = source.Value()->ReadGlyph(code);
        if (!outline) {
            continue;
        }
        std::vector<Contour> contours = FlattenedContours(*outline, 0.02 / scale).Value();
        for (Contour& c : contours) {
            for (ContourPoint& p : c) {
                p = {p.X * scale, p.Y * scale};
            }
        }
        const Result<MedialAxis> axis = BuildMedialAxis(contours, ChrCentreLineSettings().Axis);
        std::vector<test::StrokePath> paths;
        for (const MedialEdge& e : axis.Value().Edges) {
            test::StrokePath& path = paths.emplace_back();
            for (const MedialPoint& p : e.Points) {
                path.push_back({p.X, p.Y});
            }
        }
        if (const std::optional<double> overlap = rendering->Overlap(code, paths, stemWidth)) {
            sum += *overlap;
            ++count;
        }
    }
    // The mean is taken over the glyphs that produced an overlap value; a face with none gives 0.
    return count > 0 ? sum / count : 0;
}

// Faces that are not installed are reported and skipped. A face with no measured glyphs prints
// only its failures.
int OverlapReport() {
    for (const std::string& file : test::OverlapFaceFiles) {
        if (!std::filesystem::exists(file)) {
            std::cout << file << ": not installed\n";
            continue;
        }
        const test::FaceOverlap face = test::MeasureFaceOverlap(file);
        for (const std::string& failure : face.Failures) {
            std::cout << file << ": " << failure << "\n";
        }
        if (face.Glyphs.empty()) {
            continue;
        }
        std::vector<test::OverlapGlyph> glyphs = face.Glyphs;
        // Sorting by ascending overlap puts the lowest IoU, the worst glyph, first.
        std::sort(glyphs.begin(), glyphs.end(),
                  [](const auto& a, const auto& b) { return a.Overlap < b.Overlap; });
        std::cout << file << ": stem " << FormatNumber(face.StemWidth, "0") << " units, contrast "
                  << FormatNumber(face.Contrast, "0.00") << ", mean IoU "
                  << FormatNumber(face.Mean(), "0.000") << " (whole axis "
                  << FormatNumber(WholeAxisOverlap(file, face.StemWidth), "0.000") << "); worst:";
        for (std::size_t i = 0; i < std::min<std::size_t>(8, glyphs.size()); ++i) {
            std::cout << " '" << static_cast<char>(glyphs[i].Code) << "' "
                      << FormatNumber(glyphs[i].Overlap, "0.00");
        }
        std::cout << "\n  calibration glyphs:";
        // The calibration glyphs are printed in the face's own order, not the sorted one.
        for (const test::OverlapGlyph& g : face.Glyphs) {
            if (std::string("lIoOHx-").find(static_cast<char>(g.Code)) != std::string::npos) {
                std::cout << " '" << static_cast<char>(g.Code) << "' "
                          << FormatNumber(g.Overlap, "0.00");
            }
        }
        std::cout << "\n";
    }
    return 0;
}

} // namespace
} // namespace vexo

// Picks the mode from the exact argument count; any other combination prints the usage and returns
// 2.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "round-trip") {
        return vexo::RoundTripReport();
    }
    if (args.size() == 1 && args[0] == "overlap") {
        return vexo::OverlapReport();
    }
    if (args.size() == 1 && args[0] == "all-faces") {
        return vexo::AllFaces();
    }
    if (args.size() == 2 && args[0] == "speed") {
        return vexo::Speed(args[1]);
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "font-sheet") {
        // Without CHARACTERS an empty string is passed, which both sheets take as every glyph from
        // 33 to 126.
        return vexo::FontSheet(args[1], args[2], args.size() == 4 ? args[3] : "");
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "hershey-sheet") {
        return vexo::HersheySheet(args[1], args[2], args.size() == 4 ? args[3] : "");
    }
    std::cerr << "usage: centre_line_report round-trip | overlap\n"
                 "       centre_line_report font-sheet FONT.ttf OUT.png [CHARACTERS]\n"
                 "       centre_line_report hershey-sheet FONT.chr OUT.png [CHARACTERS]\n";
    return 2;
}
