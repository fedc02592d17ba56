// The G-code export dialog (frmGCodeExport): the output options, header and footer in three tabs,
// bound to the core's dialog model. Every event is forwarded to the model, which writes the
// settings at once; Show then copies the model's view into the widgets. While it fills them, the
// widgets' own change signals are ignored, so a fill is never taken for an edit. Ok writes the
// program in a worker thread behind a progress dialog modal over this one, which closes once
// the program is on disk; closing the dialog during the write cancels it and waits.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QDialog>

#include "core/editor/gcode_dialog_model.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace vexo::gui {

class QtJobRunner;

class GCodeDialog final : public QDialog {
    Q_OBJECT

public:
    // Without a job runner in the context, the dialog writes on one of its own.
    GCodeDialog(GCodeExportContext context, QWidget* parent);
    ~GCodeDialog() override;

    const GCodeDialogModel& Model() const { return model_; }
    QLineEdit* NumberBox(GCodeNumberBox box) const { return numbers_[Index(box)]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t Index(GCodeNumberBox box) { return static_cast<std::size_t>(box); }
    QWidget* BuildOutputPage();
    QWidget* BuildLaserGroup(QWidget* page);
    QLineEdit* AddNumberBox(GCodeNumberBox which, QWidget* page, QGridLayout* grid, int row);
    QWidget* BuildButtons();
    // Forwards one event to the model unless the dialog is filling its widgets; keeps exceptions
    // inside the slot and shows the result.
    void Run(const std::function<void()>& event);
    void Show();

    std::unique_ptr<QtJobRunner> ownJobs_; // before the model, which is given it
    GCodeExportContext context_;
    GCodeDialogModel model_;
    bool updating_ = false;

    QTabWidget* tabs_ = nullptr;
    QComboBox* profile_ = nullptr;
    QLabel* profileSummary_ = nullptr;
    QComboBox* decimals_ = nullptr;
    QRadioButton* threeAxis_ = nullptr;
    QRadioButton* twoAxis_ = nullptr;
    QRadioButton* absolute_ = nullptr;
    QRadioButton* incremental_ = nullptr;
    QRadioButton* absoluteIJ_ = nullptr;
    QRadioButton* incrementalIJ_ = nullptr;
    QRadioButton* rCenter_ = nullptr;
    QCheckBox* zStep_ = nullptr;
    QCheckBox* shortTravel_ = nullptr;
    QCheckBox* globalTravel_ = nullptr;
    QWidget* laser_ = nullptr;
    QSpinBox* laserPasses_ = nullptr;
    QCheckBox* airAssist_ = nullptr;
    std::array<QLineEdit*, GCodeNumberBoxCount> numbers_{};
    std::array<QLabel*, GCodeNumberBoxCount> numberLabels_{};
    QPlainTextEdit* startCode_ = nullptr;
    QPlainTextEdit* endCode_ = nullptr;
    QLabel* startLabel_ = nullptr;
    QLabel* endLabel_ = nullptr;
    QPlainTextEdit* header_ = nullptr;
    QPlainTextEdit* footer_ = nullptr;
};

} // namespace vexo::gui
