// The menus and the three toolbars, built from the command table: one QAction per command id
// (its objectName), with the table's caption, shortcuts and icon. The description is shown in the
// status bar's message pane while the pointer rests on the command, never as a Qt status tip.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QHash>
#include <QObject>
#include <QString>

#include "core/editor/command_table.h"
#include "core/editor/recent_projects.h"

class QAction;
class QMainWindow;
class QMenu;

namespace vexo::gui {

class CommandBars final : public QObject {
    Q_OBJECT

public:
    explicit CommandBars(QMainWindow& window);

    QAction* Action(std::string_view id) const;
    QList<QAction*> Actions() const;
    // Caption, tip, enabled state and check mark as the model gives them now.
    void ShowState(std::string_view id, const CommandState& state);
    // Rebuilds the recent-projects entries (ids "RF" + position) when they changed.
    void ShowRecentProjects(const std::vector<RecentProjects::Entry>& entries);
    QMenu* RecentProjectsMenu() const { return recent_; }

signals:
    // A command or recent-project entry was chosen.
    void commandTriggered(const std::string& id);
    // The pointer rests on a command: its description, Windows-1252.
    void commandHighlighted(const std::string& description);

private:
    QAction* MakeAction(const CommandInfo& command);

    QMainWindow& window_;
    QHash<QString, QAction*> actions_;
    QMenu* recent_ = nullptr;
    std::vector<RecentProjects::Entry> shownRecent_;
    bool recentShown_ = false;
};

} // namespace vexo::gui
