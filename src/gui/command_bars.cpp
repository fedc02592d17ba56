/*
 * Builds the window's menus and toolbars from the core tables of bars and commands, with one
 * QAction per command whose trigger and hover are re-emitted as signals carrying the command's id
 * and description. Bars are made first so each command can be placed by its bar id; a command
 * whose bar matches neither gets an action but is placed nowhere. One recent-projects submenu is
 * shared by a menu and a toolbar button and is rebuilt only when its entries change. ShowState
 * later copies caption, enabled and checked state from the core onto the actions.
 */
#include "gui/command_bars.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "core/common/number_format.h"
#include "gui/command_icons.h"
#include "gui/qt_text.h"

namespace vexo::gui {

namespace {

QString Text(std::string_view text) {
    return FromCore(text);
}

} // namespace

CommandBars::CommandBars(QMainWindow& window) : QObject(&window), window_(window) {
    QHash<QString, QMenu*> menus;
    QHash<QString, QToolBar*> toolbars;
    for (const CommandBarInfo& bar : vexo::CommandBars()) {
        const QString id = Text(bar.Id);
        if (bar.Toolbar) {
            QToolBar* toolbar = window_.addToolBar(Text(bar.Caption));
            toolbar->setObjectName(id);
            toolbars.insert(id, toolbar);
        } else {
            QMenu* menu = window_.menuBar()->addMenu(Text(bar.Caption));
            menu->setObjectName(id);
            menus.insert(id, menu);
        }
    }
    // Parented to the window and left empty here; ShowRecentProjects fills it.
    recent_ = new QMenu(tr("Open &Recent"), &window_);
    recent_->setObjectName(QStringLiteral("tlbRecentFiles"));

    for (const CommandInfo& command : Commands()) {
        QAction* action = MakeAction(command);
        const QString bar = Text(command.Bar);
        if (QMenu* menu = menus.value(bar)) {
            if (command.SeparatorBefore) {
                menu->addSeparator();
            }
            menu->addAction(action);
            // The same recent_ object is also attached to the toolbar's open button below.
            if (command.Id == "miOpenProject") {
                // The recent projects hang beside "Open Project", which stays a command of its own.
                menu->addMenu(recent_);
            }
        } else if (QToolBar* toolbar = toolbars.value(bar)) {
            if (command.SeparatorBefore) {
                toolbar->addSeparator();
            }
            toolbar->addAction(action);
            if (command.Id == "tlFileOpen") {
                // The cast is checked because widgetForAction may not return a QToolButton; with
                // MenuButtonPopup, the button runs the command and its arrow opens the recent
                // list.
                auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
                if (button != nullptr) {
                    button->setMenu(recent_);
                    button->setPopupMode(QToolButton::MenuButtonPopup);
                }
            }
        }
    }
    // recentShown_ is still false here, so this call clears the menu and disables it while there
    // are no entries.
    ShowRecentProjects({});
}

QAction* CommandBars::MakeAction(const CommandInfo& command) {
    auto* action = new QAction(Text(command.Caption), &window_);
    const QString id = Text(command.Id);
    action->setObjectName(id);
    action->setToolTip(action->text());
    action->setCheckable(command.Checkable);
    QList<QKeySequence> keys;
    // Empty shortcut strings are skipped; PortableText reads the strings in Qt's
    // platform-independent form.
    for (std::string_view key : command.Shortcuts) {
        if (!key.empty()) {
            keys << QKeySequence::fromString(Text(key), QKeySequence::PortableText);
        }
    }
    action->setShortcuts(keys);
    const QIcon icon = CommandIcon(command.Id);
    if (!icon.isNull()) {
        action->setIcon(icon);
    }
    // The lambdas capture owned copies of the id and description.
    const std::string commandId(command.Id);
    const std::string description(command.Description);
    connect(action, &QAction::triggered, this,
            [this, commandId] { emit commandTriggered(commandId); });
    connect(action, &QAction::hovered, this,
            [this, description] { emit commandHighlighted(description); });
    actions_.insert(id, action);
    return action;
}

QAction* CommandBars::Action(std::string_view id) const {
    return actions_.value(Text(id));
}

QList<QAction*> CommandBars::Actions() const {
    return actions_.values();
}

void CommandBars::ShowState(std::string_view id, const CommandState& state) {
    QAction* action = Action(id);
    if (action == nullptr) {
        return;
    }
    const QString caption = Text(state.Caption);
    // The text and tooltip are set only when the caption actually differs.
    if (action->text() != caption) {
        action->setText(caption);
        action->setToolTip(caption);
    }
    action->setEnabled(state.Enabled);
    // The checked state is applied only to actions made checkable in MakeAction.
    if (action->isCheckable()) {
        action->setChecked(state.Checked);
    }
}

void CommandBars::ShowRecentProjects(const std::vector<RecentProjects::Entry>& entries) {
    // The four-iterator std::equal also treats lists of different lengths as different.
    const bool same = std::equal(
        entries.begin(), entries.end(), shownRecent_.begin(), shownRecent_.end(),
        [](const auto& a, const auto& b) { return a.Position == b.Position && a.Path == b.Path; });
    // Because recentShown_ starts false, the first call rebuilds the menu even when both lists are
    // empty.
    if (same && recentShown_) {
        return;
    }
    recentShown_ = true;
    recent_->clear();
    for (const RecentProjects::Entry& entry : entries) {
        // A recent entry fires commandTriggered like a command, with an id made from the prefix
        // and the entry's position, for example the prefix followed by 3.
        const std::string id = std::string(RecentProjectIdPrefix) +
                               FormatInteger(static_cast<long long>(entry.Position));
        QAction* action = recent_->addAction(FromCorePath(entry.Path));
        action->setObjectName(QString::fromStdString(id));
        connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
    }
    recent_->setEnabled(!entries.empty());
    shownRecent_ = entries;
}

} // namespace vexo::gui
