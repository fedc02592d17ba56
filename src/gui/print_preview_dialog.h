// Print Preview (frmPrintPreview): one page as it will be printed, with Print, Setup, Save to File
// and Cancel in a row at the top. The page shows the canvas's view (or true size) on the chosen
// printer's printable area; its picture is drawn once per layout and kept as an image.
#pragma once

#include <memory>
#include <string>

#include <QDialog>
#include <QImage>
#include <QRect>

#include "core/editor/job_runner.h"
#include "core/editor/user_interface.h"
#include "core/settings/settings_store.h"
#include "gui/page_render.h"
#include "gui/print_state.h"

class QPushButton;

namespace vexo::gui {

class PreviewBoxWidget;
class QtJobRunner;

struct PrintPreviewEnvironment {
    SettingsStore& Store;
    PrintState& State;
    UserInterface* Ui = nullptr; // nothing for Qt's own dialogs
    std::string AppTitle;
    SceneColors Colors;
    DrawingRect View; // the part of the drawing the canvas shows
    std::shared_ptr<const PageSnapshot> Content;
};

// The preview window's design size in twips.
inline constexpr int PreviewDesignWidthTwips = 7965;
inline constexpr int PreviewDesignHeightTwips = 4275;

class PrintPreviewDialog final : public QDialog {
    Q_OBJECT

public:
    explicit PrintPreviewDialog(PrintPreviewEnvironment environment, QWidget* parent);
    ~PrintPreviewDialog() override;

    void Print();
    void Setup();
    void SaveToFile();

    const QImage& Picture() const { return picture_; }
    // Where Print runs: a worker thread behind a progress dialog over this one.
    const QtJobRunner& Jobs() const { return *jobs_; }
    QRect BoxGeometry() const;
    PageJob Job() const;
    // The placement written at close, in logical pixels.
    QRect RememberedPlacement() const { return placement_; }

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayoutPreview();
    void RememberPreviewPlacement();
    void Warn(const std::string& text);

    SettingsStore& store_;
    PrintState& state_;
    std::unique_ptr<UserInterface> ownUi_;
    UserInterface& ui_;
    std::string appTitle_;
    SceneColors colors_;
    DrawingRect view_;
    std::shared_ptr<const PageSnapshot> content_;
    DrawingRect page_;
    QImage picture_;
    QRect placement_;
    PreviewBoxWidget* box_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* setup_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // Last: a print still running when the dialog goes is cancelled and waited for first.
    std::unique_ptr<QtJobRunner> jobs_;
};

// Prints the job on the state's printer, or writes it as a PDF file when the state has none (the
// name asked through ui), as a job of `jobs`; failures go to ui.Warn, which must last until the
// job has ended. A Cancel writes nothing and says nothing.
void PrintJob(JobRunner& jobs, UserInterface& ui, const std::string& appTitle,
              const PrintState& state, const PageJob& job);

} // namespace vexo::gui
