// The conversion driver: font lookup, extraction of every character, and the atomic file write.
#include "core/truetype/truetype_conversion.h"

#include <stdexcept>

#include "core/common/app_info.h"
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
constexpr int LastExtracted = 126;
constexpr int LastWritten = 127;
constexpr int CodeSpace = 32;
constexpr int CodeCapitalA = 65;

ConversionOutcome Failed(ConversionStatus status, TrueTypeError error, std::string file,
                         MessageSink& messages) {
    // Names and paths here are UTF-8; messages carry Windows-1252 text.
    messages.Warning(AppTitle(), Utf8ToCp1252(TrueTypeErrorMessage(error)));
    return {status, std::move(error), std::move(file)};
}

} // namespace

TrueTypeResult<ConvertedChars> ExtractConvertedChars(GlyphOutlineService& service) {
    ConvertedChars chars{};
    GlyphExtractor extractor(service);
    if (TrueTypeResult<double> scale = extractor.MeasureGlyphScale(); !scale) {
        return scale.Error();
    }
    try {
        for (int code = FirstExtracted; code <= LastExtracted; ++code) {
            TrueTypeResult<ExtractedCharacter> ch = extractor.ExtractCharacter(code);
            if (!ch) {
                return ch.Error();
            }
            if (!ch.Value().Lines.empty()) {
                chars[static_cast<std::size_t>(code)].Lines = std::move(ch.Value().Lines);
                chars[static_cast<std::size_t>(code)].Width = ToInt16(ch.Value().Advance);
            }
        }
    } catch (const std::overflow_error& e) {
        return TrueTypeError{ErrorOverflow, e.what()};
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

ConversionOutcome ConvertTrueTypeFont(const FontChoice& font, const std::string& outputPath,
                                      MessageSink& messages) {
    TrueTypeResult<ResolvedFont> resolved = ResolveFont(font);
    if (!resolved) {
        const std::string& subject = font.FilePath.empty() ? font.FaceName : font.FilePath;
        return Failed(ConversionStatus::FontError, resolved.Error(), subject, messages);
    }
    const std::string& fontFile = resolved.Value().FilePath;
    if (IsSameFile(outputPath, fontFile)) {
        return Failed(ConversionStatus::OutputError,
                      {ErrorFileAccess, "The output would replace the font file: " + outputPath},
                      outputPath, messages);
    }
    auto source = FreeTypeGlyphSource::Open(resolved.Value());
    if (!source) {
        return Failed(ConversionStatus::FontError, source.Error(), fontFile, messages);
    }
    TrueTypeResult<ConvertedChars> chars = ExtractConvertedChars(*source.Value());
    if (!chars) {
        return Failed(ConversionStatus::FontError, chars.Error(), fontFile, messages);
    }
    std::string error;
    if (!WriteFileAtomically(outputPath, ConvertedCharsToChr(chars.Value()), &error)) {
        return Failed(ConversionStatus::OutputError, {ErrorFileAccess, error}, outputPath,
                      messages);
    }
    return {};
}

} // namespace vexo
