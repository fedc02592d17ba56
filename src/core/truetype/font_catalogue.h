// The installed fonts the TrueType conversion can read, for its font chooser: the families with
// TrueType (quadratic) outlines and their faces, found through fontconfig. Fonts drawn with cubic
// curves (CFF-flavoured OpenType, Type 1) and bitmap fonts are left out, so the chooser never
// offers a font the conversion would refuse.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// One face of a family, with fontconfig's style numbers: weight 80 regular, 200 bold; slant 0
// roman, 100 italic, 110 oblique; width 100 normal, 87 condensed.
struct InstalledFace {
    std::string Style; // as the font names it, e.g. "Book" or "Condensed Bold"
    int Weight = 80;
    int Slant = 0;
    int Width = 100;
    std::string FilePath{};
    int FaceIndex = 0;

    bool IsBold() const { return Weight >= 200; }
    bool IsItalic() const { return Slant != 0; }
};

struct InstalledFamily {
    std::string Name; // UTF-8
    std::vector<InstalledFace> Faces;
};

// True for fontconfig's name of an outline format the conversion reads ("TrueType").
bool IsConvertibleFormat(std::string_view fontFormat);

// The convertible families, sorted by name without regard to case; each family's faces with the
// normal width first, then by weight and slant. Empty when fontconfig cannot be loaded.
std::vector<InstalledFamily> ConvertibleFonts();

// The face a family name stands for on its own: upright, normal width, regular weight, and among
// equals the one named "Regular" or "Book". 0 for an empty list.
std::size_t RegularFaceIndex(const std::vector<InstalledFace>& faces);

} // namespace vexo
