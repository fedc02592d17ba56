// Finds the font file for a font choice: an installed outline font looked up by face name, bold
// and italic through fontconfig, or a font file given by its path.
#pragma once

#include <string>

#include "core/truetype/truetype_error.h"

namespace vexo {

struct FontChoice {
    std::string FaceName; // UTF-8 family or full name; used when FilePath is empty
    std::string FilePath; // a font file; its own style wins over Bold and Italic
    bool Bold = false;
    bool Italic = false;
    int FaceIndex = 0; // the face within FilePath (a collection holds several)
};

// Row-major 2x2 matrix applied to the outline (a slant for a synthesised italic).
struct OutlineMatrix {
    double XX = 1;
    double XY = 0;
    double YX = 0;
    double YY = 1;
    friend bool operator==(const OutlineMatrix&, const OutlineMatrix&) = default;
};

struct ResolvedFont {
    std::string FilePath;
    int FaceIndex = 0;
    // Set when the family has no bold or italic face of its own and fontconfig asks for the
    // style to be synthesised, as the platform's font rendering would draw it.
    bool Embolden = false;
    OutlineMatrix Matrix;
};

// The face to open, or an error naming the face that is not installed or the file that is
// missing.
[[nodiscard]] Result<ResolvedFont> ResolveFont(const FontChoice& choice);

} // namespace vexo
