// The status bar's three panes and the main window's caption.
#pragma once

#include <string>
#include <string_view>

#include "core/output/toolpath_stats.h"

namespace vexo {

struct StatusPanes {
    std::string Edit;     // "EDIT" while the project differs from its file
    std::string Position; // the mouse position over the canvas
    std::string Message;  // command results and hints; kept until the next message
    // The toolpath's figures while it is shown; the message pane falls back to them whenever
    // Message is empty.
    std::string Toolpath;
};

// What the message pane shows.
std::string MessagePaneText(const StatusPanes& panes);

// The toolpath's figures in the words and number formats of --stats, on one line.
std::string ToolpathFiguresText(const ToolpathStats& stats, bool truncated);
// Why there is no toolpath to show, on one line.
std::string ToolpathFailureText(const Status& failure);

// AppTitle + " - " + the project's path, or " - Untitled" without one.
std::string CaptionFor(std::string_view appTitle, std::string_view projectPath);

} // namespace vexo
