// The Batch dialog (frmBatch): data file, serial numbers, output folder, name pattern and the
// choice of one program per record or one sheet, bound to the core's dialog model. While it is
// open the canvas shows the first record's texts; the project itself never changes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QDialog>

#include "core/dialogs/batch_dialog_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vexo::gui {

class BatchDialog final : public QDialog {
    Q_OBJECT

public:
    // showPreview is given the texts to show instead of the project, or nullptr when the dialog
    // closes.
    using PreviewSink = std::function<void(const std::vector<TextObject>* texts)>;

    BatchDialog(BatchDialogContext context, PreviewSink showPreview, QWidget* parent);

    BatchDialogModel& Model() { return model_; }
    QLineEdit* Box(BatchBox box) const { return boxes_[static_cast<std::size_t>(box)]; }
    // The dialog's message line: why there is no preview, or what the last run wrote.
    QString PreviewMessage() const;

    // Shows record 1 on the canvas, or why it cannot be shown.
    void ShowPreview();

protected:
    void done(int result) override;

private:
    QLineEdit* AddBox(BatchBox box, const char* name);
    void BuildLayout();
    // Forwards one event to the model unless the dialog is filling its widgets; keeps exceptions
    // inside the slot and shows the result.
    void Run(const std::function<void()>& event);
    void Show();
    void RunBatch();

    BatchDialogModel model_;
    PreviewSink showPreview_;
    bool updating_ = false;
    std::array<QLineEdit*, BatchBoxCount> boxes_{};
    QCheckBox* serial_ = nullptr;
    QRadioButton* perRecord_ = nullptr;
    QRadioButton* sheet_ = nullptr;
    QLabel* message_ = nullptr;
    QWidget* serialRow_ = nullptr;
    QWidget* sheetRow_ = nullptr;
};

} // namespace vexo::gui
