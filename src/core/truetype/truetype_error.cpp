// The fixed texts of the TrueType conversion errors.
#include "core/truetype/truetype_error.h"

#include "core/common/number_format.h"

namespace vexo {

TrueTypeError UnsupportedFontStyleError() {
    // The message points at the program's own manual, never at an outside address.
    return {ErrorUnsupportedFontStyle,
            "Unsupported Font Style. Please see the Vexograph manual (\"Converting TrueType "
            "fonts\": only fonts with TrueType outlines can be converted) for additional "
            "information on this error."};
}

std::string TrueTypeErrorMessage(const TrueTypeError& error) {
    return FormatInteger(error.Number) + " - " + error.Description;
}

} // namespace vexo
