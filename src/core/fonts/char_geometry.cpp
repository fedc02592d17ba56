// Reading character definitions. The scanner rules are deliberately literal (separators, the ";"
// that ends a run only when it touches a number, the one-character advance after each command)
// because the look of every CHR font depends on exactly these rules.
#include "core/fonts/char_geometry.h"

#include <exception>

#include "core/common/app_info.h"
#include "core/common/number_format.h"
#include "core/common/text.h"

namespace vexo {
namespace {

constexpr double FontUnitsPerHeight = 21;

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Skips to the next run of number characters, reads it with the leading-number rule (an empty or
// malformed run reads as its leading number, or 0) and stops on the character after it.
class DefinitionScanner {
public:
    explicit DefinitionScanner(std::string_view text) : text_(text) {}

    double ReadNumber() {
        while (pos_ < text_.size() && !IsNumberChar(text_[pos_])) {
            ++pos_;
        }
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && IsNumberChar(text_[pos_])) {
            ++pos_;
        }
        return ParseNumber(text_.substr(begin, pos_ - begin));
    }
    Point3 ReadPoint() {
        const double x = ReadNumber();
        const double y = ReadNumber();
        return {x, y, 0};
    }
    // The width is the first number, to the nearest whole number (a half to the even one).
    double ReadWidth() { return ToInt16(ReadNumber()); }

    // True while the position lies before the last character.
    bool BeforeLast() const { return pos_ + 1 < text_.size(); }
    bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    bool At(char c0, char c1) const {
        return BeforeLast() && text_[pos_] == c0 && text_[pos_ + 1] == c1;
    }
    void Advance() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Runs of connected lines: four numbers start a run, each further pair continues it, and a ";"
// directly after a number (no blank between) ends it. Lines get kind 0.
void ReadCoordinateList(std::string_view definition, ParsedGlyph& glyph) {
    DefinitionScanner scan(definition);
    glyph.Width = scan.ReadWidth();
    glyph.WidthRead = true;
    while (scan.BeforeLast()) {
        const Point3 start = scan.ReadPoint();
        Point3 end = scan.ReadPoint();
        glyph.Elements.push_back({ElementKind::Line, start, end, {}});
        while (!scan.At(';') && scan.BeforeLast()) {
            const Point3 next = scan.ReadPoint();
            glyph.Elements.push_back({ElementKind::Line, end, next, {}});
            end = next;
        }
    }
}

// Commands "S" (move), "L" (line), "AC"/"AW" (clockwise/counter-clockwise arc) from a current
// point that starts at the origin. After each round the position moves on by one character, so a
// command touching the numbers of an "L" or an arc is skipped; one touching an "S" is not.
void ReadStrokeCommands(std::string_view definition, ParsedGlyph& glyph) {
    DefinitionScanner scan(TrimSpaces(definition));
    glyph.Width = scan.ReadWidth();
    glyph.WidthRead = true;
    Point3 current;
    Point3 center; // the last arc centre read; lines carry it too
    while (scan.BeforeLast()) {
        if (scan.At('S')) {
            current = scan.ReadPoint();
        }
        if (scan.At('L')) {
            const Point3 end = scan.ReadPoint();
            glyph.Elements.push_back({ElementKind::Line, current, end, center});
            current = end;
        }
        const bool clockwise = scan.At('A', 'C');
        if (clockwise || scan.At('A', 'W')) {
            const Point3 end = scan.ReadPoint();
            center = scan.ReadPoint();
            glyph.Elements.push_back(
                {clockwise ? ElementKind::ArcCW : ElementKind::ArcCCW, current, end, center});
            current = end;
        }
        scan.Advance();
    }
}

Point3 Scaled(const Point3& p, double scale) {
    return {p.X * scale, p.Y * scale, 0};
}

Point3 ScaledAndMoved(const Point3& p, double scale, const Point3& origin) {
    return {p.X * scale + origin.X, p.Y * scale + origin.Y, 0};
}

void ReportError(const ParsedGlyph& glyph, MessageSink& messages) {
    if (!glyph.Error.empty()) {
        messages.Warning(AppTitle(), ErrorMessageText("CharToGeometry", " ", glyph.Error));
    }
}

void Draw(const ParsedGlyph& glyph, double height, CharShape& out, MessageSink& messages) {
    const double scale = height / FontUnitsPerHeight;
    if (glyph.WidthRead) {
        out.CharAdvance = glyph.Width * scale;
    }
    for (const GeoElement& e : glyph.Elements) {
        out.CharGeometry.push_back(
            {e.Kind, Scaled(e.StartPt, scale), Scaled(e.EndPt, scale), Scaled(e.CenterPt, scale)});
    }
    ReportError(glyph, messages);
}

// Clears the output and says whether there is a character to draw. Code 0 draws nothing.
bool BeginChar(std::string_view ch, CharShape& out) {
    out.CharGeometry.clear();
    if (ch.empty()) {
        return false;
    }
    out.CharAdvance = 0;
    return ch.front() != '\0';
}

} // namespace

ParsedGlyph ParseCharDefinition(std::string_view definition) {
    ParsedGlyph glyph;
    if (definition.empty()) {
        return glyph;
    }
    try {
        if (definition.find('S') != std::string_view::npos) {
            ReadStrokeCommands(definition, glyph);
        } else {
            ReadCoordinateList(definition, glyph);
        }
    } catch (const std::exception& e) {
        glyph.Error = e.what();
    }
    return glyph;
}

const ParsedGlyph& GlyphCache::Glyph(const StrokeFont& font, unsigned char code) {
    Entry& entry = entries_[code];
    const std::string& definition = font.Definitions[code];
    if (!entry.Filled || entry.Definition != definition) {
        entry.Glyph = ParseCharDefinition(definition);
        entry.Definition = definition;
        entry.Filled = true;
    }
    return entry.Glyph;
}

void CharToGeometry(const StrokeFont& font, GlyphCache& cache, std::string_view ch, double height,
                    CharShape& out, MessageSink& messages) {
    if (BeginChar(ch, out)) {
        Draw(cache.Glyph(font, static_cast<unsigned char>(ch.front())), height, out, messages);
    }
}

void AppendPlacedChar(const StrokeFont& font, GlyphCache& cache, std::string_view ch, double height,
                      const Point3& origin, GeometryList& dest, double& charAdvance,
                      MessageSink& messages) {
    if (ch.empty()) {
        return;
    }
    charAdvance = 0;
    if (ch.front() == '\0') {
        return;
    }
    const ParsedGlyph& glyph = cache.Glyph(font, static_cast<unsigned char>(ch.front()));
    const double scale = height / FontUnitsPerHeight;
    if (glyph.WidthRead) {
        charAdvance = glyph.Width * scale;
    }
    for (const GeoElement& e : glyph.Elements) {
        dest.push_back({e.Kind, ScaledAndMoved(e.StartPt, scale, origin),
                        ScaledAndMoved(e.EndPt, scale, origin),
                        ScaledAndMoved(e.CenterPt, scale, origin)});
    }
    ReportError(glyph, messages);
}

double PlacedCharAdvance(const StrokeFont& font, GlyphCache& cache, unsigned char code,
                         double height) {
    if (code == 0) {
        return 0;
    }
    const ParsedGlyph& glyph = cache.Glyph(font, code);
    return glyph.WidthRead ? glyph.Width * (height / FontUnitsPerHeight) : 0;
}

void CharToGeometry(const StrokeFont& font, std::string_view ch, double height, CharShape& out,
                    MessageSink& messages) {
    if (BeginChar(ch, out)) {
        const auto code = static_cast<unsigned char>(ch.front());
        Draw(ParseCharDefinition(font.Definitions[code]), height, out, messages);
    }
}

} // namespace vexo
