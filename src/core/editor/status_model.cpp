/*
 * Turns editor state into the text of the window caption and the status bar's message pane; each
 * function builds its string from its arguments alone.
 */
#include "core/editor/status_model.h"

#include "core/common/number_format.h"

namespace vexo {

std::string CaptionFor(std::string_view appTitle, std::string_view projectPath) {
    std::string caption(appTitle);
    caption += " - ";
    // An empty path means a project never saved: the title "App" gives "App - Untitled".
    caption += projectPath.empty() ? std::string_view("Untitled") : projectPath;
    return caption;
}

std::string MessagePaneText(const StatusPanes& panes) {
    return panes.Message.empty() ? panes.Toolpath : panes.Message;
}

std::string ToolpathFiguresText(const ToolpathStats& stats, bool truncated) {
    std::string text = "Cut length: " + FormatNumber(stats.CutLength, "0.000") +
                       "  Rapid length: " + FormatNumber(stats.RapidLength, "0.000") +
                       "  Estimated time: " + FormatNumber(stats.Minutes, "0.0") + " min";
    if (truncated) {
        text += "  (too many moves to draw them all)";
    }
    return text;
}

std::string ToolpathFailureText(const Status& failure) {
    std::string text = "No toolpath: " + failure.Description();
    // A failure description may span lines, so each CR and LF becomes a space and the pane stays
    // one line.
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace vexo
