// The fixed texts of the TrueType conversion errors.
#include "core/truetype/truetype_error.h"

namespace vexo {

Status TrueTypeFailure(StatusKind kind, std::int32_t number, std::string description,
                       std::string file) {
    return Status::Fail(kind, std::move(description), std::move(file), number);
}

Status UnsupportedFontStyleError() {
    // The message points at the program's own manual, never at an outside address.
    return TrueTypeFailure(
        StatusKind::Unsupported, ErrorUnsupportedFontStyle,
        "Unsupported Font Style. Please see the Vexograph manual (\"Converting TrueType "
        "fonts\": only fonts with TrueType outlines can be converted) for additional "
        "information on this error.");
}

std::string TrueTypeErrorMessage(const Status& error) {
    return error.Description();
}

} // namespace vexo
