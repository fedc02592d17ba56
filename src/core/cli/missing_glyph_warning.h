// The lines of the command line for fonts a project names that are missing and for characters a
// font lacks: warnings while the run goes on, or the reason of a --strict run's failure.
#pragma once

#include <string>

#include "core/document/missing_fonts.h"
#include "core/document/project_layout.h"

namespace vexo {

// One line without its line end, in UTF-8, e.g.
//   warning: /fonts/a.chr: 3 characters in 2 text objects are not in the font and are left
//   blank: "é" (2), U+0009 (1)
// Printable characters stand in double quotes; control characters and codes that Windows-1252
// leaves unassigned or invisible are written as U+ and four hexadecimal digits.
std::string MissingGlyphWarning(const FontMissingGlyphs& font);

// The same fault as the reason a --strict run stops, e.g.
//   3 characters in 2 text objects are not in the font /fonts/a.chr: "é" (2), U+0009 (1)
std::string MissingGlyphFault(const FontMissingGlyphs& font);

// warning: PROJECT: the font C:\fonts\block.chr is missing; 2 text objects are set in
// /usr/share/vexograph/default.chr instead
std::string MissingFontWarning(const std::string& project, const MissingFontUse& font);

// the font C:\fonts\block.chr is missing (--strict sets no other font in its place)
std::string MissingFontFault(const MissingFontUse& font);

} // namespace vexo
