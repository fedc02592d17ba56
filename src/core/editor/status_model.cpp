#include "core/editor/status_model.h"

namespace vexo {

std::string CaptionFor(std::string_view appTitle, std::string_view projectPath) {
    std::string caption(appTitle);
    caption += " - ";
    caption += projectPath.empty() ? std::string_view("Untitled") : projectPath;
    return caption;
}

} // namespace vexo
