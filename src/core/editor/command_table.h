// Every command of the main window's menus and toolbars, in display order: its id (the action's
// object name), the bar it sits on, caption, status-bar description and shortcuts. Menus and the
// three toolbars are built from this one table, so a command looks the same everywhere.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vexo {

// A menu ("miFile") or a toolbar ("tlbFile") with its caption.
struct CommandBarInfo {
    std::string_view Id;
    std::string_view Caption;
    bool Toolbar = false;
};

struct CommandInfo {
    std::string_view Id;
    std::string_view Bar; // the CommandBarInfo::Id it belongs to
    std::string_view Caption;
    std::string_view Description;
    // Key sequences in portable text form ("Ctrl+Shift+Z", "Ins"); empty when unused.
    std::array<std::string_view, 2> Shortcuts{};
    bool Checkable = false;
    bool SeparatorBefore = false;
};

std::span<const CommandBarInfo> CommandBars();
std::span<const CommandInfo> Commands();
// The entry with that id (compared exactly), or nullptr.
const CommandInfo* FindCommand(std::string_view id);

// What a command shows now: Undo and Redo change caption and enabled state with the history;
// "Show Grid", "Snap To Grid" and "Show Toolpath" carry a check mark.
struct CommandState {
    std::string_view Caption;
    bool Enabled = true;
    bool Checked = false;
};

// The recent-projects entries hang from "&Open Project" and the Open toolbar button; their ids
// are "RF" followed by the position.
inline constexpr std::string_view RecentProjectIdPrefix = "RF";

} // namespace vexo
