// Font listing through fontconfig. Each listing loads its own configuration so that no
// library-wide state is kept.
#include "core/truetype/font_catalogue.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

#include "core/common/text.h"
#include "core/truetype/fontconfig_handles.h"

namespace vexo {

namespace {

// Only the first value (index 0) is read; the result is empty when the object is absent or not a
// string.
std::string StringOf(FcPattern* font, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

// Tries an integer value first, then a double truncated toward zero (80.7 gives 80), then the
// fallback.
int IntegerOf(FcPattern* font, const char* object, int fallback) {
    int value = fallback;
    if (FcPatternGetInteger(font, object, 0, &value) != FcResultMatch) {
        double real = fallback;
        if (FcPatternGetDouble(font, object, 0, &real) == FcResultMatch) {
            value = static_cast<int>(real);
        }
    }
    return value;
}

// A flag counts only when it is present and true, so a pattern lacking FC_OUTLINE reads as not
// outline and is dropped.
bool FlagOf(FcPattern* font, const char* object) {
    FcBool value = FcFalse;
    return FcPatternGetBool(font, object, 0, &value) == FcResultMatch && value != FcFalse;
}

// A face read from the listing; nothing for fonts the conversion cannot read.
std::optional<std::pair<std::string, InstalledFace>> ConvertibleFace(FcPattern* font) {
    // A variable font is listed once as itself and once per named instance: the instances serve.
    if (!FlagOf(font, FC_OUTLINE) || FlagOf(font, FC_VARIABLE) ||
        !IsConvertibleFormat(StringOf(font, FC_FONTFORMAT))) {
        return std::nullopt;
    }
    std::string family = StringOf(font, FC_FAMILY);
    InstalledFace face{StringOf(font, FC_STYLE),
                       IntegerOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR),
                       IntegerOf(font, FC_SLANT, FC_SLANT_ROMAN),
                       IntegerOf(font, FC_WIDTH, FC_WIDTH_NORMAL),
                       StringOf(font, FC_FILE),
                       IntegerOf(font, FC_INDEX, 0)};
    // A family name that is blank after trimming, or a face with no file path, is dropped from the
    // listing.
    if (TrimSpaces(family).empty() || face.FilePath.empty()) {
        return std::nullopt;
    }
    return std::pair{std::move(family), std::move(face)};
}

// The sort key puts distance from normal width first, so width 100 leads. Widths 87 and 113 (both
// 13 away) then order narrower first. Weight, slant and finally the style text break the remaining
// ties.
auto FaceOrder(const InstalledFace& face) {
    return std::tuple(std::abs(face.Width - FC_WIDTH_NORMAL), face.Width, face.Weight, face.Slant,
                      face.Style);
}

} // namespace

bool IsConvertibleFormat(std::string_view fontFormat) {
    return fontFormat == "TrueType";
}

std::vector<InstalledFamily> ConvertibleFonts() {
    FcConfigPtr config(FcInitLoadConfigAndFonts());
    FcPatternPtr all(FcPatternCreate());
    FcObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                            FC_FILE, FC_INDEX, FC_FONTFORMAT, FC_OUTLINE,
                                            FC_VARIABLE, nullptr));
    // Failing to create the configuration, pattern or object set gives an empty list rather than
    // an error.
    if (!config || !all || !objects) {
        return {};
    }
    // The empty pattern matches every installed font; each result carries only the objects named
    // above.
    FcFontSetPtr fonts(FcFontList(config.get(), all.get(), objects.get()));
    if (!fonts) {
        return {};
    }
    std::vector<InstalledFamily> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        auto face = ConvertibleFace(fonts->fonts[i]);
        if (!face) {
            continue;
        }
        // Families are matched by exact name and keep first-seen order until the sort at the end.
        auto family = std::find_if(families.begin(), families.end(),
                                   [&](const auto& known) { return known.Name == face->first; });
        if (family == families.end()) {
            families.push_back({face->first, {}});
            family = families.end() - 1;
        }
        // The same face installed twice (in two folders) is offered once.
        const bool listed =
            std::any_of(family->Faces.begin(), family->Faces.end(),
                        [&](const auto& known) { return known.Style == face->second.Style; });
        if (!listed) {
            family->Faces.push_back(std::move(face->second));
        }
    }
    for (InstalledFamily& family : families) {
        std::sort(family.Faces.begin(), family.Faces.end(),
                  [](const auto& a, const auto& b) { return FaceOrder(a) < FaceOrder(b); });
    }
    // Names are compared upper-cased, then as given, so names that differ only in case still get a
    // fixed order. For example, "Arial" comes before "arial" once the upper-cased forms tie.
    std::sort(families.begin(), families.end(), [](const auto& a, const auto& b) {
        return std::tuple(ToUpperAscii(a.Name), a.Name) < std::tuple(ToUpperAscii(b.Name), b.Name);
    });
    return families;
}

// Tuples compare left to right, so being upright outranks everything else. An upright bold face
// therefore beats an italic regular one. Closeness to normal width comes next, then closeness to
// regular weight, and a regular-like style name counts only among otherwise equal faces.
std::size_t RegularFaceIndex(const std::vector<InstalledFace>& faces) {
    const auto rank = [](const InstalledFace& face) {
        const std::string style = ToUpperAscii(face.Style);
        const bool named =
            style == "REGULAR" || style == "BOOK" || style == "ROMAN" || style == "NORMAL";
        return std::tuple(face.Slant != FC_SLANT_ROMAN, std::abs(face.Width - FC_WIDTH_NORMAL),
                          std::abs(face.Weight - FC_WEIGHT_REGULAR), !named);
    };
    // Starting at 0 makes an empty list return 0, which is not a valid index there. The strict <
    // keeps the earliest face among equal ranks.
    std::size_t best = 0;
    for (std::size_t i = 1; i < faces.size(); ++i) {
        if (rank(faces[i]) < rank(faces[best])) {
            best = i;
        }
    }
    return best;
}

} // namespace vexo
