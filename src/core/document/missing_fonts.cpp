#include "core/document/missing_fonts.h"

#include <algorithm>

namespace vexo {

std::vector<MissingFontUse> FindMissingFonts(const std::vector<TextObject>& objects) {
    std::vector<MissingFontUse> missing;
    for (const TextObject& object : objects) {
        if (object.MissingFont.empty()) {
            continue;
        }
        const auto same = [&object](const MissingFontUse& use) {
            return use.Named == object.MissingFont && use.UsedInstead == object.Font;
        };
        auto use = std::find_if(missing.begin(), missing.end(), same);
        if (use == missing.end()) {
            use = missing.insert(missing.end(), {object.MissingFont, object.Font});
        }
        ++use->Objects;
    }
    return missing;
}

} // namespace vexo
