// Turns one character of the stroke font in memory into geometry at a text height. Definitions are
// in font units, 21 of which make the nominal character height.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/common/messages.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_types.h"

namespace vexo {

// The result of one CharToGeometry call: the strokes relative to the character's origin (its
// baseline start) and its advance width, both in drawing units.
struct CharShape {
    GeometryList CharGeometry;
    double CharAdvance = 0;
};

// One definition read into font units. The elements are those completed before any reading error.
struct ParsedGlyph {
    GeometryList Elements;
    double Width = 0;       // whole font units
    bool WidthRead = false; // false when reading failed before the width was known
    std::string Error;      // the failure's description; empty when the definition read cleanly
};

// Reads a definition. One containing an upper-case "S" is in stroke-command form, any other in
// coordinate-list form. Never throws.
ParsedGlyph ParseCharDefinition(std::string_view definition);

// Parsed definitions of the font in memory, so that each definition is read once and not once per
// character laid out. An entry is used only while its definition text is unchanged.
class GlyphCache {
public:
    const ParsedGlyph& Glyph(const StrokeFont& font, unsigned char code);

private:
    struct Entry {
        bool Filled = false;
        std::string Definition;
        ParsedGlyph Glyph;
    };
    std::array<Entry, 256> entries_;
};

// Fills out with the first character of ch at `height`. Empty ch: out.CharGeometry is emptied and
// out.CharAdvance left as it was. Bytes are Windows-1252 codes; code 0 and undefined characters
// draw nothing and advance 0. A reading error is reported through `messages` ("Error in
// CharToGeometry " + CR LF + description) and out keeps what was read before it.
void CharToGeometry(const StrokeFont& font, GlyphCache& cache, std::string_view ch, double height,
                    CharShape& out, MessageSink& messages);

// CharToGeometry followed by moving the strokes to `origin` (no turn) and appending them to
// `dest`, without the intermediate list; the advance goes to charAdvance. Gives the same values.
void AppendPlacedChar(const StrokeFont& font, GlyphCache& cache, std::string_view ch, double height,
                      const Point3& origin, GeometryList& dest, double& charAdvance,
                      MessageSink& messages);

// The advance AppendPlacedChar gives for the character `code` at `height`, without its strokes
// and without reporting a reading error.
double PlacedCharAdvance(const StrokeFont& font, GlyphCache& cache, unsigned char code,
                         double height);

// The same without a cache: reads the definition on every call.
void CharToGeometry(const StrokeFont& font, std::string_view ch, double height, CharShape& out,
                    MessageSink& messages);

} // namespace vexo
