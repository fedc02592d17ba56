// The conversion driver: font lookup, extraction of every character, and the atomic file write.
#include "core/truetype/truetype_conversion.h"

#include <stdexcept>

#include "core/common/atomic_file_writer.h"
#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/fonts/char_writer.h"
#include "core/truetype/freetype_glyph_source.h"
#include "core/truetype/glyph_extractor.h"

namespace vexo {

namespace {

constexpr int FirstExtracted = 32;
constexpr int LastExtracted = 126;
constexpr int LastWritten = 127;
constexpr int CodeSpace = 32;
constexpr int CodeCapitalA = 65;

} // namespace

Result<ConvertedChars> ExtractConvertedChars(GlyphOutlineService& service) {
    ConvertedChars chars{};
    GlyphExtractor extractor(service);
    if (Result<double> scale = extractor.MeasureGlyphScale(); !scale) {
        return scale.Error();
    }
    try {
        for (int code = FirstExtracted; code <= LastExtracted; ++code) {
            Result<ExtractedCharacter> ch = extractor.ExtractCharacter(code);
            if (!ch) {
                return ch.Error();
            }
            if (!ch.Value().Lines.empty()) {
                chars[static_cast<std::size_t>(code)].Lines = std::move(ch.Value().Lines);
                chars[static_cast<std::size_t>(code)].Width = ToInt16(ch.Value().Advance);
            }
        }
    } catch (const std::overflow_error& e) {
        return TrueTypeFailure(StatusKind::Input, ErrorOverflow,
                               std::string(e.what()) +
                                   ": a character of the font is too large for a CHR font");
    }
    if (chars[CodeSpace].Width == 0) {
        chars[CodeSpace].Width = chars[CodeCapitalA].Width;
    }
    return chars;
}

std::string ConvertedCharsToChr(const ConvertedChars& chars) {
    std::string text;
    for (int code = FirstExtracted; code <= LastWritten; ++code) {
        const ConvertedChar& ch = chars[static_cast<std::size_t>(code)];
        text += WriteCharLine(code, ch.Lines, ch.Width);
        text += "\r\n";
    }
    return text;
}

namespace {

Result<ConvertedChars> ExtractResolvedChars(const ResolvedFont& font) {
    auto source = FreeTypeGlyphSource::Open(font);
    if (!source) {
        return source.Error().WithFile(font.FilePath);
    }
    Result<ConvertedChars> chars = ExtractConvertedChars(*source.Value());
    if (!chars) {
        return chars.Error().WithFile(font.FilePath);
    }
    return chars;
}

} // namespace

Result<ConvertedChars> ExtractFontChars(const FontChoice& font) {
    Result<ResolvedFont> resolved = ResolveFont(font);
    if (!resolved) {
        return resolved.Error().WithFile(font.FilePath.empty() ? font.FaceName : font.FilePath);
    }
    return ExtractResolvedChars(resolved.Value());
}

Status ConvertTrueTypeFont(const FontChoice& font, const std::string& outputPath) {
    Result<ResolvedFont> resolved = ResolveFont(font);
    if (!resolved) {
        return resolved.Error().WithFile(font.FilePath.empty() ? font.FaceName : font.FilePath);
    }
    const std::string& fontFile = resolved.Value().FilePath;
    if (IsSameFile(outputPath, fontFile)) {
        return TrueTypeFailure(StatusKind::Output, ErrorFileAccess,
                               "The output would replace the font file: " + outputPath, outputPath);
    }
    Result<ConvertedChars> chars = ExtractResolvedChars(resolved.Value());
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
