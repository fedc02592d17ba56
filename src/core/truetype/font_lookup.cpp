// Font lookup through fontconfig. Each lookup loads its own configuration so that no library-wide
// state is kept between conversions.
#include "core/truetype/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include "core/common/paths.h"
#include "core/truetype/fontconfig_handles.h"

namespace vexo {

namespace {

// The pointer aims into text's own buffer, so it is usable only while that string lives unchanged.
const FcChar8* AsFc(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// fontconfig always answers with its best match, often a fallback of another family: accept it
// only when one of its family names or full names is the name asked for.
bool NamesMatch(FcPattern* match, const std::string& name) {
    // Every value of both the family and full-name objects is checked, not only the first. The
    // comparison ignores case, so "dejavu sans" accepts "DejaVu Sans".
    for (const char* object : {FC_FAMILY, FC_FULLNAME}) {
        FcChar8* value = nullptr;
        for (int i = 0; FcPatternGetString(match, object, i, &value) == FcResultMatch; ++i) {
            if (FcStrCmpIgnoreCase(value, AsFc(name)) == 0) {
                return true;
            }
        }
    }
    return false;
}

Status FaceNotFound(const std::string& name) {
    return TrueTypeFailure(StatusKind::NotFound, ErrorFileNotFound,
                           "Font not found: no installed outline font is named \"" + name + "\"",
                           name);
}

} // namespace

Result<ResolvedFont> ResolveFont(const FontChoice& choice) {
    // A file path bypasses fontconfig entirely. The face index comes from the choice, with no
    // emboldening and a default matrix; only the file's existence is checked here.
    if (!choice.FilePath.empty()) {
        if (!PathExists(choice.FilePath)) {
            return TrueTypeFailure(StatusKind::NotFound, ErrorFileNotFound,
                                   "File not found: " + choice.FilePath, choice.FilePath);
        }
        return ResolvedFont{choice.FilePath, choice.FaceIndex, false, {}};
    }
    // A name of only blanks counts as no name at all.
    const std::string name = TrimBlanks(choice.FaceName);
    if (name.empty()) {
        return TrueTypeFailure(StatusKind::NotFound, ErrorFileNotFound,
                               "Font not found: no font name given", choice.FaceName);
    }
    FcConfigPtr config(FcInitLoadConfigAndFonts());
    FcPatternPtr pattern(FcPatternCreate());
    if (!config || !pattern) {
        return FaceNotFound(name);
    }
    // The request names the family, the wanted weight and slant, and demands an outline font. The
    // two substitute calls then fill in the pattern before matching, as fontconfig expects.
    FcPatternAddString(pattern.get(), FC_FAMILY, AsFc(name));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, choice.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, choice.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    // A null match or a fallback of another family both count as not found.
    if (!match || !NamesMatch(match.get(), name)) {
        return FaceNotFound(name);
    }
    FcBool outline = FcFalse;
    FcChar8* file = nullptr;
    // Even a matching family must still be an outline font with a file on disk.
    if (FcPatternGetBool(match.get(), FC_OUTLINE, 0, &outline) != FcResultMatch || !outline ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return FaceNotFound(name);
    }
    ResolvedFont font;
    font.FilePath = reinterpret_cast<const char*>(file);
    // The status is ignored, so if the match has no index the face index keeps its initial value.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.FaceIndex);
    FcBool embolden = FcFalse;
    // Embolden passes on fontconfig's request for synthetic bolding, for example when bold is
    // asked for but only a regular face matched.
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
        font.Embolden = embolden != FcFalse;
    }
    FcMatrix* matrix = nullptr;
    // A transform from the match, such as a slant for an italic request, is copied as its four
    // coefficients; without one the matrix keeps its default.
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) {
        font.Matrix = {matrix->xx, matrix->xy, matrix->yx, matrix->yy};
    }
    return font;
}

} // namespace vexo
