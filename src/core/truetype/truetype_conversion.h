// Converts an outline font into a CHR stroke font: the printable ASCII characters are extracted
// as closed outlines of straight lines and written as one CHR line per code, 32 to 127.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/common/messages.h"
#include "core/geometry/geometry_types.h"
#include "core/truetype/font_lookup.h"
#include "core/truetype/glyph_outline.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

struct ConvertedChar {
    std::int16_t Width = 0;
    GeometryList Lines;
};

// Indexed by character code; only 32-127 are used.
using ConvertedChars = std::array<ConvertedChar, 128>;

// Extracts codes 32-126 at the scale that makes the capital A 21 units tall. A character without
// lines keeps width 0, except the space, which gets the width of A.
TrueTypeResult<ConvertedChars> ExtractConvertedChars(GlyphOutlineService& service);

// The CHR file: one line per code 32-127, each ending in CR LF.
std::string ConvertedCharsToChr(const ConvertedChars& chars);

enum class ConversionStatus : std::uint8_t {
    Converted,
    FontError,   // the font is missing, not a font, or its outlines cannot be converted
    OutputError, // the output file cannot be written
};

struct ConversionOutcome {
    ConversionStatus Status = ConversionStatus::Converted;
    std::optional<TrueTypeError> Error;
    std::string File; // the file (or face name) the error concerns
};

// The whole conversion. Any error is reported to messages as number + " - " + description with
// the application's title, and leaves the output path as it was. Face names and paths are UTF-8
// (the outcome's texts too); the messages are converted to Windows-1252.
ConversionOutcome ConvertTrueTypeFont(const FontChoice& font, const std::string& outputPath,
                                      MessageSink& messages);

} // namespace vexo
