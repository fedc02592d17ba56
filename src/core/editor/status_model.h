// The status bar's three panes and the main window's caption.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

struct StatusPanes {
    std::string Edit;     // "EDIT" while the project differs from its file
    std::string Position; // the mouse position over the canvas
    std::string Message;  // command results and hints; kept until the next message
};

// AppTitle + " - " + the project's path, or " - Untitled" without one.
std::string CaptionFor(std::string_view appTitle, std::string_view projectPath);

} // namespace vexo
