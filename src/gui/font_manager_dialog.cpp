/*
 * Builds the font location manager window: a menu bar whose commands call the font manager model
 * through run_, and two lists filled from the model. The folders list allows several rows to be
 * selected; the fonts list allows no selection. Each command runs its model call inside run_ and
 * then refills the lists. Closing the dialog, and a stroke-font conversion that wrote a font, both
 * pass updateFontList_ to run_ so the main window's font list follows.
 */
#include "gui/font_manager_dialog.h"

#include <utility>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace vexo::gui {

namespace {

// A single column without root decoration, so the tree widget looks and behaves like a plain list.
QTreeWidget* NewList(const QString& heading, const QString& name, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(1);
    list->setHeaderLabels({heading});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    // A path too long for the list keeps its start and its name; the tooltip shows it whole.
    list->setTextElideMode(Qt::ElideMiddle);
    return list;
}

// Replaces every row. The items are gathered first and added in one call, and each tooltip holds
// the whole path because long paths are elided.
void FillList(QTreeWidget* list, const std::vector<std::string>& paths) {
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const std::string& path : paths) {
        auto* item = new QTreeWidgetItem(QStringList{FromCorePath(path)});
        item->setToolTip(0, item->text(0));
        items << item;
    }
    list->addTopLevelItems(items);
}

} // namespace

// Qt::Window makes the dialog a top-level window of its own rather than a child of owner's area.
FontManagerDialog::FontManagerDialog(FontManagerModel& model, EventRunner run,
                                     std::function<void()> updateFontList, QWidget* owner)
    : QDialog(owner, Qt::Window), model_(model), run_(std::move(run)),
      updateFontList_(std::move(updateFontList)) {
    setObjectName(QStringLiteral("frmFontManager"));
    setWindowTitle(QStringLiteral("Font Location Manager"));
    setModal(false);
    resize(440, 440); // 6585 twips

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddCommand(file, "mnuAddFolder", QStringLiteral("&Add Folder"), {}, [this] { AddFolder(); });
    AddCommand(file, "mnuRemoveFolder", QStringLiteral("&Remove Folder"),
               QKeySequence(Qt::Key_Delete), [this] { RemoveFolders(); });
    file->addSeparator();
    AddCommand(file, "mnuConvertTTF", QStringLiteral("Convert True Type Font to CHR Font"), {},
               [this] { ConvertTrueType(); });
    AddCommand(file, "mnuConvertStrokeFont",
               QStringLiteral("Convert &Hershey or LibreCAD Font to CHR Font"), {},
               [this] { ConvertStrokeFont(); });
    file->addSeparator();
    AddCommand(file, "mnuExit", QStringLiteral("E&xit"), {}, [this] { close(); });
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    AddCommand(view, "mnuRefresh", QStringLiteral("&Refresh"), QKeySequence(Qt::Key_F5),
               [this] { Refresh(); });

    folders_ = NewList(QStringLiteral("Folder"), QStringLiteral("lvwFolders"), this);
    folders_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fonts_ = NewList(QStringLiteral("Available Fonts"), QStringLiteral("lvwFonts"), this);
    fonts_->setSelectionMode(QAbstractItemView::NoSelection);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(folders_, 1);
    layout->addWidget(fonts_, 2);
    setMinimumSize(280, 300); // the lists keep a usable size in a small window
}

void FontManagerDialog::AddCommand(QMenu* menu, const char* name, const QString& caption,
                                   const QKeySequence& keys, const std::function<void()>& command) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        // WindowShortcut limits Delete and F5 to this window, so they do nothing while the main
        // window has focus.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the shortcut works with the menu closed
    }
    connect(action, &QAction::triggered, this, command);
}

void FontManagerDialog::Fill() {
    FillList(folders_, model_.Folders());
    FillList(fonts_, model_.Fonts());
}

void FontManagerDialog::showEvent(QShowEvent* event) {
    // Refilled on every show, so reopening the non-modal window reflects changes made while it was
    // hidden.
    Fill();
    QDialog::showEvent(event);
}

void FontManagerDialog::done(int result) {
    // The base class hides the window first. Exit's close() ends in reject() and so here, so
    // updateFontList_ runs however the window is closed.
    QDialog::done(result);
    run_(updateFontList_);
}

void FontManagerDialog::AddFolder() {
    run_([this] { model_.AddFolder(); });
    Fill();
}

void FontManagerDialog::RemoveFolders() {
    // Selected row positions in ascending order; an empty vector when nothing is selected.
    std::vector<std::size_t> rows;
    for (int i = 0; i < folders_->topLevelItemCount(); ++i) {
        if (folders_->topLevelItem(i)->isSelected()) {
            rows.push_back(static_cast<std::size_t>(i));
        }
    }
    bool changed = false;
    // changed is read right after run_ returns, so it reflects the model's answer only when run_
    // has called the lambda by then. Otherwise it stays false and the lists are left as they were.
    run_([this, &rows, &changed] { changed = model_.RemoveFolders(rows); });
    if (changed) {
        Fill(); // after No the lists and the selection stay
    }
}

void FontManagerDialog::Refresh() {
    // Rescans the folders, then refills both lists from the result.
    run_([this] { model_.Rescan(); });
    Fill();
}

void FontManagerDialog::ConvertTrueType() {
    run_([this] { model_.ConvertTrueTypeFont(); });
    Fill();
}

void FontManagerDialog::ConvertStrokeFont() {
    bool written = false;
    // written is read after run_, like changed in RemoveFolders. A conversion that wrote nothing
    // refills this window but leaves the main font list alone.
    run_([this, &written] { written = model_.ConvertStrokeFont(); });
    Fill();
    if (written) {
        run_(updateFontList_); // the new font can be chosen at once
    }
}

} // namespace vexo::gui
