// Composes the letters of Windows-1252 beyond ASCII (À-ÿ, Š š Œ œ Ž ž Ÿ, and × ÷ beside them)
// for a stroke font that draws only the printable ASCII characters, so that names such as
// "Müller" engrave in it. Each letter is its base letter with a mark of accent_marks.h, centred
// over the upper half of the base and a fixed gap above it (moved along the font's slant);
// Æ æ Œ œ join two letters, Ø ø and Ð take a stroke, Þ þ are built from "l" and "p", ß is drawn.
#pragma once

#include "core/fonts/glyph_strokes.h"

namespace vexo {

// Adds every such letter whose base letters the font draws (with strokes); codes the font
// already defines are kept as they are.
void AddAccentedLetters(StrokeGlyphs& glyphs);

} // namespace vexo
