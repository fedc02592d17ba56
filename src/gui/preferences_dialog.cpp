/*
 * Builds the preferences window around a copy of the model and sends every commit through the
 * runner it was given, so each model change happens inside the main window's guard. Grid boxes
 * commit when editing finishes, colour buttons commit through the model's picker, and the
 * extension box is filtered on each edit and committed when editing finishes. Closing, by Ok or
 * any other way, first applies what the boxes still hold, and a refused grid value keeps the
 * window open.
 */
#include "gui/preferences_dialog.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qpainter_surface.h"
#include "gui/qt_text.h"

namespace vexo::gui {

namespace {

QPushButton* NewButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter in a box must never press a button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

PreferencesDialog::PreferencesDialog(PreferencesModel model, EventRunner run, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      model_(model), run_(std::move(run)) {
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Vexograph Preferences"));
    setModal(false);

    auto* form = new QFormLayout;
    gridX_ = AddGridBox("txtGridX", GridBox::X);
    gridY_ = AddGridBox("txtGridY", GridBox::Y);
    form->addRow(QStringLiteral("X Grid Interval"), gridX_);
    form->addRow(QStringLiteral("Y Grid Interval"), gridY_);
    // One button per colour row, named cmdColor0 upward, with its caption taken from the core.
    for (int row = 0; row < PreferenceColourCount; ++row) {
        QPushButton* button = NewButton(QString(), QStringLiteral("cmdColor%1").arg(row), this);
        button->setMinimumWidth(80);
        connect(button, &QPushButton::clicked, this, [this, row] {
            run_([this, row] {
                // The buttons are repainted only when PickColour returns true.
                if (model_.PickColour(row)) {
                    ShowColours();
                }
            });
        });
        colours_[static_cast<std::size_t>(row)] = button;
        form->addRow(FromCore(PreferenceColourCaption(row)), button);
    }
    extension_ = new QLineEdit(this);
    extension_->setObjectName(QStringLiteral("txtNCExt"));
    extension_->setAlignment(Qt::AlignRight);
    // Typing and pasting go through one filter.
    connect(extension_, &QLineEdit::textEdited, this, [this] { FilterExtensionBox(); });
    connect(extension_, &QLineEdit::editingFinished, this,
            [this] { run_([this] { model_.CommitExtension(ToCore(extension_->text())); }); });
    form->addRow(QStringLiteral("G-Code File Extension"), extension_);

    QPushButton* ok = NewButton(QStringLiteral("&Ok"), QStringLiteral("cmdOK"), this);
    connect(ok, &QPushButton::clicked, this, [this] {
        // close() then runs closeEvent, which applies once more; by then every grid box matches
        // the model, so ApplyGrid returns true without a second commit.
        if (ApplyPendingEdits()) {
            close();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The fixed-size constraint makes the dialog take its layout's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Fill();
}

QLineEdit* PreferencesDialog::AddGridBox(const char* name, GridBox axis) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    // The result is dropped here because ApplyGrid already puts the accepted or old value back in
    // the box.
    connect(box, &QLineEdit::editingFinished, this, [this, axis] { (void)ApplyGrid(axis); });
    return box;
}

void PreferencesDialog::Fill() {
    gridX_->setText(FromCore(model_.GridText(GridBox::X)));
    gridY_->setText(FromCore(model_.GridText(GridBox::Y)));
    extension_->setText(FromCore(model_.ExtensionText()));
    ShowColours();
}

void PreferencesDialog::ShowColours() {
    for (int row = 0; row < PreferenceColourCount; ++row) {
        QPushButton* button = colours_[static_cast<std::size_t>(row)];
        const QColor colour = ToQColor(ColorFromNumber(model_.ColourOf(row)));
        button->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid gray;").arg(colour.name()));
        // The shown colour is also kept as a dynamic property beside the style sheet.
        button->setProperty("colour", colour);
    }
}

bool PreferencesDialog::ApplyGrid(GridBox axis) {
    QLineEdit* box = axis == GridBox::X ? gridX_ : gridY_;
    // Nothing is committed while a commit is running or when the text equals the model's; a box
    // holding "10" while the model shows "10" returns true at once.
    if (applying_ || ToCore(box->text()) == model_.GridText(axis)) {
        return true;
    }
    applying_ = true;
    bool accepted = true;
    run_([this, axis, box, &accepted] {
        accepted = model_.CommitGrid(axis, ToCore(box->text()));
        // The box is rewritten from the model either way, so a refusal shows the old value again
        // and an acceptance shows the model's own text.
        box->setText(FromCore(model_.GridText(axis)));
    });
    applying_ = false;
    // If the runner's guard stops the commit with an exception, accepted keeps its initial true.
    return accepted;
}

void PreferencesDialog::FilterExtensionBox() {
    const QString typed = extension_->text();
    const QString kept = FromCore(FilterExtension(ToCore(typed)));
    if (kept == typed) {
        return;
    }
    // The cursor stays after what was accepted of the insertion.
    const int cursor = extension_->cursorPosition() - static_cast<int>(typed.size() - kept.size());
    extension_->setText(kept);
    extension_->setCursorPosition(std::max(0, cursor));
}

bool PreferencesDialog::ApplyPendingEdits() {
    const bool x = ApplyGrid(GridBox::X);
    const bool y = ApplyGrid(GridBox::Y);
    // The extension is committed whatever the grid results; only a grid refusal keeps the window
    // open.
    run_([this] { model_.CommitExtension(ToCore(extension_->text())); });
    return x && y;
}

void PreferencesDialog::closeEvent(QCloseEvent* event) {
    // An edit still in a box is applied, as leaving the box would have done.
    if (!ApplyPendingEdits()) {
        // Ignoring the close leaves the window open with the restored value shown.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vexo::gui
