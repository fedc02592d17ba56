/*
 * Turns Hershey or LibreCAD font text into CHR text. A reader for each format fills a 256-entry
 * table of glyph strokes and advances. ScaledChr then scales every coordinate and advance by one
 * factor and writes one line for each defined code from 32 upward. StrokeFontToChr rejects a table
 * whose only defined character is the space. StrokeFontFileToChr first checks the format by
 * extension and reads the file with a size cap, and ConvertStrokeFont writes the result
 * atomically. Every failure comes back as a Status, and an exception from the line writer becomes
 * an Input failure.
 */
#include "core/fonts/stroke_font_conversion.h"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/common/atomic_file_writer.h"
#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/common/text_file.h"
#include "core/fonts/char_writer.h"
#include "core/fonts/hershey_font.h"
#include "core/fonts/lff_font.h"
#include "core/geometry/geometry_ops.h"

namespace vexo {
namespace {

// Codes below 32 are never filled or written, because both readers and ScaledChr start here.
constexpr int FirstCode = 32;
constexpr std::size_t LastHersheyCode = 126;
constexpr int CodeSpace = 32;
constexpr int CodeCapitalA = 65;
constexpr double CapitalAHeight = 21;
// Font files are a few hundred kilobytes; anything far larger is not a font.
constexpr std::size_t MaxFontFileBytes = std::size_t{64} << 20;

struct SourceChar {
    bool Defined = false;
    double Advance = 0;
    GeometryList Strokes;
};

using SourceChars = std::array<SourceChar, 256>;

// The size the format gives its capital A, for fonts without one.
double NominalCapHeight(StrokeFontFormat format) {
    return format == StrokeFontFormat::Hershey ? 21 : 9;
}

Result<SourceChars> HersheyChars(std::string_view text) {
    HersheyFont font = ParseHersheyFont(text);
    if (!font.Stopped.Ok()) {
        return font.Stopped;
    }
    SourceChars chars;
    // Hershey glyphs take codes in file order starting at 32, so only the first 95 glyphs are kept
    // (the last lands on 126), and a shorter file leaves the higher codes undefined.
    for (std::size_t i = 0; i < font.Glyphs.size() && FirstCode + i <= LastHersheyCode; ++i) {
        SourceChar& ch = chars[FirstCode + i];
        ch = {true, font.Glyphs[i].Advance, std::move(font.Glyphs[i].Strokes)};
    }
    return chars;
}

Result<SourceChars> LffChars(std::string_view text) {
    const LffFont font = ParseLffFont(text);
    if (!font.Stopped.Ok()) {
        return font.Stopped;
    }
    SourceChars chars;
    for (std::size_t code = FirstCode; code < chars.size(); ++code) {
        std::optional<GeometryList> strokes =
            ResolveLffGlyph(font, Cp1252CodePoint(static_cast<unsigned char>(code)));
        if (!strokes) {
            continue;
        }
        // A glyph is as wide as it reaches to the right, plus the letter spacing.
        Point3 min;
        Point3 max;
        GeometryExtents(*strokes, min, max);
        // The advance is measured from the origin, not from the glyph's left edge: a glyph
        // reaching X 6 with LetterSpacing 3 gets 9, and a glyph with no strokes gets the spacing
        // alone.
        chars[code] = {true, (strokes->empty() ? 0 : max.X) + font.LetterSpacing,
                       std::move(*strokes)};
    }
    // The space is the word spacing, whether or not the font draws a glyph for it.
    chars[CodeSpace] = {true, font.WordSpacing, {}};
    return chars;
}

Point3 Scaled(const Point3& p, double scale) {
    return {p.X * scale, p.Y * scale, 0};
}

// One scale factor serves every glyph, taken from the capital A. For example, an A that is 9 units
// tall gives 21 / 9 ≈ 2.33, so an advance of 6 becomes 14.
std::string ScaledChr(const SourceChars& chars, StrokeFontFormat format) {
    double capHeight = NominalCapHeight(format);
    if (const SourceChar& a = chars[CodeCapitalA]; a.Defined && !a.Strokes.empty()) {
        Point3 min;
        Point3 max;
        GeometryExtents(a.Strokes, min, max);
        // A missing or flat A keeps the nominal height, so the division below never divides by
        // zero.
        if (max.Y - min.Y > 0) {
            capHeight = max.Y - min.Y;
        }
    }
    const double scale = CapitalAHeight / capHeight;
    std::string text;
    for (std::size_t code = FirstCode; code < chars.size(); ++code) {
        const SourceChar& ch = chars[code];
        if (!ch.Defined) {
            continue;
        }
        GeometryList strokes;
        strokes.reserve(ch.Strokes.size());
        for (const GeoElement& e : ch.Strokes) {
            // Every point is written with Z 0. A line's centre is scaled as well, and stays at the
            // origin when it was there.
            strokes.push_back({e.Kind, Scaled(e.StartPt, scale), Scaled(e.EndPt, scale),
                               Scaled(e.CenterPt, scale)});
        }
        // Readers take the advance to the nearest whole unit; the file says so itself.
        text += WriteCharLine(static_cast<int>(code), strokes, RoundHalfEven(ch.Advance * scale));
        text += "\r\n";
    }
    return text;
}

} // namespace

std::optional<StrokeFontFormat> StrokeFontFormatOf(const std::string& path) {
    // The extension is compared in upper case, so ".jhf" and ".JHF" both match; a path without an
    // extension yields nothing.
    const std::string extension = ToUpperAscii(std::filesystem::path(path).extension().string());
    if (extension == ".JHF") {
        return StrokeFontFormat::Hershey;
    }
    if (extension == ".LFF") {
        return StrokeFontFormat::LibreCad;
    }
    return std::nullopt;
}

Result<std::string> StrokeFontToChr(std::string_view text, StrokeFontFormat format) {
    Result<SourceChars> chars =
        format == StrokeFontFormat::Hershey ? HersheyChars(text) : LffChars(text);
    if (!chars) {
        return chars.Error();
    }
    // The space is left out of this test because LffChars always defines it; without that, every
    // LFF text would pass.
    bool any = false;
    for (std::size_t code = FirstCode; code < chars.Value().size(); ++code) {
        any = any || (code != CodeSpace && chars.Value()[code].Defined);
    }
    if (!any) {
        return Status::Fail(StatusKind::Input, "the font defines no character");
    }
    // WriteCharLine may throw on a coordinate it cannot write, and that error is returned here as
    // an Input failure.
    try {
        return ScaledChr(chars.Value(), format);
    } catch (const std::exception& e) {
        return Status::Fail(StatusKind::Input, e.what()); // a coordinate the writer refuses
    }
}

Result<std::string> StrokeFontFileToChr(const std::string& inputPath) {
    const std::optional<StrokeFontFormat> format = StrokeFontFormatOf(inputPath);
    if (!format) {
        return Status::Fail(StatusKind::Unsupported, "not a Hershey (.jhf) or LibreCAD (.lff) font",
                            inputPath);
    }
    // Reading stops at the 64 MiB cap, so an oversized file fails as TooLarge before any parsing.
    const CappedFileRead read = ReadFileBytesUpTo(inputPath, MaxFontFileBytes);
    if (read.Fault == FileReadFault::Missing) {
        return Status::Fail(StatusKind::NotFound, "no such font file", inputPath);
    }
    if (read.Fault == FileReadFault::TooLarge) {
        return Status::Fail(StatusKind::Input, "too large for a font file", inputPath);
    }
    if (read.Fault != FileReadFault::None) {
        return Status::Fail(StatusKind::Input, "cannot be read", inputPath);
    }
    Result<std::string> chr = StrokeFontToChr(read.Bytes, *format);
    if (!chr) {
        // Conversion errors carry no file, so the input path is attached here.
        return chr.Error().WithFile(inputPath);
    }
    return chr;
}

Status ConvertStrokeFont(const std::string& inputPath, const std::string& outputPath) {
    const Result<std::string> chr = StrokeFontFileToChr(inputPath);
    if (!chr) {
        return chr.Error();
    }
    std::string writeError;
    // On failure, the writer's message becomes the Status text.
    if (!WriteFileAtomically(outputPath, chr.Value(), &writeError)) {
        return Status::Fail(StatusKind::Output, writeError, outputPath);
    }
    return Status::Success();
}

} // namespace vexo
