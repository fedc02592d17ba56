// The conversion driver: font lookup, extraction of every character, and the atomic file write.
#include "core/truetype/truetype_conversion.h"

#include <stdexcept>

#include "core/common/atomic_file_writer.h"
#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/fonts/char_writer.h"
#include "core/truetype/freetype_glyph_source.h"
#include "core/truetype/glyph_extractor.h"

namespace vexo {

namespace {

constexpr int FirstExtracted = 32;
constexpr int LastAscii = 126;
constexpr int LastAlwaysWritten = 127;
constexpr int FirstBeyondAscii = 128;
constexpr int LastCode = 255;
constexpr int CodeSpace = 32;
constexpr int CodeCapitalA = 65;

// Bytes 0x80-0x9F that Windows-1252 leaves undefined stand for C1 control codes, which are no
// characters to draw.
bool IsCharacter(int code) {
    return Cp1252CodePoint(static_cast<unsigned char>(code)) >= 0xA0 || code < 0x80;
}

} // namespace

Result<ConvertedChars> ExtractConvertedChars(GlyphOutlineService& service, SpaceWidthRule space) {
    ConvertedChars chars{};
    GlyphExtractor extractor(service);
    if (Result<double> scale = extractor.MeasureGlyphScale(); !scale) {
        return scale.Error();
    }
    bool spaceFound = false;
    try {
        for (int code = FirstExtracted; code <= LastCode; ++code) {
            if (code > LastAscii && (code < FirstBeyondAscii || !IsCharacter(code))) {
                continue;
            }
            Result<ExtractedCharacter> ch = extractor.ExtractCharacter(code);
            if (!ch) {
                return ch.Error();
            }
            ConvertedChar& entry = chars[static_cast<std::size_t>(code)];
            if (code == CodeSpace) {
                spaceFound = ch.Value().Found;
                entry.Width = ToInt16(ch.Value().Advance);
            } else if (!ch.Value().Lines.empty() ||
                       (code >= FirstBeyondAscii && ch.Value().Found)) {
                entry.Lines = std::move(ch.Value().Lines);
                entry.Width = ToInt16(ch.Value().Advance);
                entry.Present = true;
            }
        }
    } catch (const std::overflow_error& e) {
        return TrueTypeFailure(StatusKind::Input, ErrorOverflow,
                               std::string(e.what()) +
                                   ": a character of the font is too large for a CHR font");
    }
    if (space == SpaceWidthRule::WidthOfA || !spaceFound) {
        chars[CodeSpace].Width = chars[CodeCapitalA].Width;
    }
    return chars;
}

std::string ConvertedCharsToChr(const ConvertedChars& chars) {
    std::string text;
    for (int code = FirstExtracted; code <= LastCode; ++code) {
        const ConvertedChar& ch = chars[static_cast<std::size_t>(code)];
        if (code > LastAlwaysWritten && !ch.Present) {
            continue;
        }
        text += WriteCharLine(code, ch.Lines, ch.Width);
        text += "\r\n";
    }
    return text;
}

namespace {

Result<ConvertedChars> ExtractResolvedChars(const ResolvedFont& font, SpaceWidthRule space) {
    auto source = FreeTypeGlyphSource::Open(font);
    if (!source) {
        return source.Error().WithFile(font.FilePath);
    }
    Result<ConvertedChars> chars = ExtractConvertedChars(*source.Value(), space);
    if (!chars) {
        return chars.Error().WithFile(font.FilePath);
    }
    return chars;
}

} // namespace

Result<ConvertedChars> ExtractFontChars(const FontChoice& font, SpaceWidthRule space) {
    Result<ResolvedFont> resolved = ResolveFont(font);
    if (!resolved) {
        return resolved.Error().WithFile(font.FilePath.empty() ? font.FaceName : font.FilePath);
    }
    return ExtractResolvedChars(resolved.Value(), space);
}

Status ConvertTrueTypeFont(const FontChoice& font, const std::string& outputPath,
                           SpaceWidthRule space) {
    Result<ResolvedFont> resolved = ResolveFont(font);
    if (!resolved) {
        return resolved.Error().WithFile(font.FilePath.empty() ? font.FaceName : font.FilePath);
    }
    const std::string& fontFile = resolved.Value().FilePath;
    if (IsSameFile(outputPath, fontFile)) {
        return TrueTypeFailure(StatusKind::Output, ErrorFileAccess,
                               "The output would replace the font file: " + outputPath, outputPath);
    }
    Result<ConvertedChars> chars = ExtractResolvedChars(resolved.Value(), space);
    if (!chars) {
        return chars.Error();
    }
    std::string error;
    if (!WriteFileAtomically(outputPath, ConvertedCharsToChr(chars.Value()), &error)) {
        return TrueTypeFailure(StatusKind::Output, ErrorFileAccess, error, outputPath);
    }
    return Status::Success();
}

} // namespace vexo
