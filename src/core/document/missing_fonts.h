// The fonts a project names that this machine lacks, each with the font drawn in its place.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/geometry/text_object.h"

namespace vexo {

struct MissingFontUse {
    std::string Named;       // the path the project file gives
    std::string UsedInstead; // the font laid out in its place
    std::size_t Objects = 0; // text objects set in it

    friend bool operator==(const MissingFontUse&, const MissingFontUse&) = default;
};

// Each missing font once, in the order of the first object that names it.
std::vector<MissingFontUse> FindMissingFonts(const std::vector<TextObject>& objects);

} // namespace vexo
