#include "core/common/messages.h"

namespace vexo {

std::string ErrorMessageText(std::string_view routine, std::string_view separator,
                             std::string_view description) {
    std::string text = "Error in ";
    text += routine;
    text += separator;
    text += "\r\n";
    text += description;
    return text;
}

} // namespace vexo
