// The preferences window (frmPreferences): grid intervals, the canvas colours and the G-code file
// extension, each applied at once through the preferences model. Not modal; there is no Cancel.
#pragma once

#include <array>
#include <functional>

#include <QDialog>

#include "core/dialogs/preferences_model.h"

class QLineEdit;
class QPushButton;

namespace vexo::gui {

// Runs one user event inside the main window's guard (no exception leaves a slot) and shows the
// result there.
using EventRunner = std::function<void(const std::function<void()>&)>;

class PreferencesDialog final : public QDialog {
    Q_OBJECT

public:
    PreferencesDialog(PreferencesModel model, EventRunner run, QWidget* owner);

    // Shows the settings as they are now.
    void Fill();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* AddGridBox(const char* name, GridBox axis);
    // Applies what the boxes hold and the model has not taken yet; false when a grid box was
    // refused (its old value is shown again).
    bool ApplyPendingEdits();
    bool ApplyGrid(GridBox axis);
    void FilterExtensionBox();
    void ShowColours();

    PreferencesModel model_;
    EventRunner run_;
    QLineEdit* gridX_ = nullptr;
    QLineEdit* gridY_ = nullptr;
    QLineEdit* extension_ = nullptr;
    std::array<QPushButton*, PreferenceColourCount> colours_{};
    bool applying_ = false; // a refusal's message box takes the focus: no second commit then
};

} // namespace vexo::gui
