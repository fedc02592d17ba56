// Converts an outline font into a CHR stroke font: the printable characters of Windows-1252 are
// extracted as closed outlines of straight lines and written as one CHR line per code: always
// 32 to 127, then every code from 128 on that the font has a glyph for.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/common/result.h"
#include "core/geometry/geometry_types.h"
#include "core/truetype/font_lookup.h"
#include "core/truetype/glyph_outline.h"
#include "core/truetype/truetype_error.h"

namespace vexo {

struct ConvertedChar {
    std::int16_t Width = 0;
    GeometryList Lines;
    bool Present = false; // codes from 128 on: the font has the character, so it is written
};

// Indexed by character code; 32-255 are used.
using ConvertedChars = std::array<ConvertedChar, 256>;

// How the space gets its width.
enum class SpaceWidthRule {
    FontAdvance, // the font's own advance for the space, scaled like the letters' advances
    WidthOfA,    // the width of the capital A, as fonts converted by earlier versions have it
};

// Extracts codes 32-126 and the characters from 128 on at the scale that makes the capital A
// 21 units tall. A character of 32-126 without lines keeps width 0; from 128 on, a character the
// font has keeps its width even without lines (the no-break space). The space gets its width by
// the rule (the width of A when the font has no space).
[[nodiscard]] Result<ConvertedChars>
ExtractConvertedChars(GlyphOutlineService& service,
                      SpaceWidthRule space = SpaceWidthRule::FontAdvance);

// Finds the font and extracts its characters, as ExtractConvertedChars does; a failure names the
// font file (or the face name that is not installed).
[[nodiscard]] Result<ConvertedChars>
ExtractFontChars(const FontChoice& font, SpaceWidthRule space = SpaceWidthRule::FontAdvance);

// The CHR file: one line per code 32-127, then one per code from 128 on that is present, each
// ending in CR LF.
std::string ConvertedCharsToChr(const ConvertedChars& chars);

// The whole conversion. A failure leaves the output path as it was; its status names the file
// (or face name) it concerns, and TrueTypeErrorMessage gives the text the user sees. Output when
// the output file cannot be written; NotFound, Input or Unsupported when the font is missing, is
// not a font, or its outlines cannot be converted. Face names and paths are UTF-8, and so are the
// status texts: a caller showing them in a message converts them to Windows-1252.
[[nodiscard]] Status ConvertTrueTypeFont(const FontChoice& font, const std::string& outputPath,
                                         SpaceWidthRule space = SpaceWidthRule::FontAdvance);

} // namespace vexo
