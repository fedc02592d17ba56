// The font location manager (frmFontManager): the font folders and the fonts found in them, with
// commands to add and remove folders, rescan and convert a TrueType or a stroke font. Not modal;
// when it closes, and when a stroke font has been converted, the main window's font list is
// refilled.
#pragma once

#include <functional>

#include <QDialog>

#include "core/dialogs/font_manager_model.h"
#include "gui/preferences_dialog.h"

class QTreeWidget;

namespace vexo::gui {

class FontManagerDialog final : public QDialog {
    Q_OBJECT

public:
    // updateFontList refills the main window's font list; it runs (inside run) each time the
    // window closes and after a stroke font is converted.
    FontManagerDialog(FontManagerModel& model, EventRunner run,
                      std::function<void()> updateFontList, QWidget* owner);

    // Refills both lists from the settings.
    void Fill();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void AddCommand(class QMenu* menu, const char* name, const QString& caption,
                    const QKeySequence& keys, const std::function<void()>& command);
    void AddFolder();
    void RemoveFolders();
    void Refresh();
    void ConvertTrueType();
    void ConvertStrokeFont();

    FontManagerModel& model_;
    EventRunner run_;
    std::function<void()> updateFontList_;
    QTreeWidget* folders_ = nullptr;
    QTreeWidget* fonts_ = nullptr;
};

} // namespace vexo::gui
