// The main window (frmMain): command bars, the settings panel, the text box, the canvas and the
// status bar, bound to the editor model. Every event is forwarded to the model through Run, which
// catches at the slot's edge and then shows what the model holds.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QMainWindow>
#include <QRect>

#include "core/dialogs/font_manager_model.h"
#include "core/editor/editor.h"
#include "core/editor/message_queue.h"
#include "core/editor/pickers.h"
#include "core/layout/text_layout.h"
#include "gui/print_state.h"
#include "platform/posix_system_tuning.h"

class QLabel;

namespace vexo::gui {

class CommandBars;
class FontManagerDialog;
class PreferencesDialog;
class HelpWindow;
class CanvasWidget;
class QtJobRunner;
class SettingsPanel;
class TextBox;

struct MainWindowEnvironment {
    AppSettings& Settings;
    StrokeFont& Font;
    SettingsStore& Store;
    // The dialogs; nothing for Qt's own (tests pass a scripted one).
    UserInterface* Ui = nullptr;
    // The font, colour and folder choosers; nothing for Qt's own.
    Pickers* Choosers = nullptr;
};

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowEnvironment environment);
    ~MainWindow() override;

    // The window's start: placement from the store, an empty panel, the font list, the recent
    // projects and a fresh undo history.
    void Start();

    Editor& Model() { return *editor_; }
    CanvasWidget& Canvas() { return *canvas_; }
    CommandBars& Bars() { return *bars_; }
    QtJobRunner& Jobs() { return *jobs_; }
    // The supporting windows, once opened.
    PreferencesDialog* Preferences() { return preferences_; }
    FontManagerDialog* FontManager() { return fontManager_; }
    // The placement written at close, in logical pixels.
    QRect RememberedPlacement() const { return placement_; }

    // Forwards one user event to the model, keeps exceptions inside, and shows the result.
    void Run(const std::function<void()>& event);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildWidgets();
    void ConnectPanel();
    void Dispatch(const std::string& id);
    bool RunWindowCommand(const std::string& id);
    void OpenDropped(const QString& path);
    void OpenGCodeDialog();
    void OpenBatchDialog();
    void OpenHelp();
    void OpenPrintPreview();
    void OpenPreferences();
    void OpenFontManager();
    void OpenReleaseNotes();
    void RememberPlacement();
    void Sync();
    void SyncCommands();

    AppSettings& settings_;
    SettingsStore& store_;
    std::unique_ptr<UserInterface> ownUi_;
    UserInterface& ui_;
    std::unique_ptr<Pickers> ownPickers_;
    Pickers& pickers_;
    MessageQueue messages_;
    TextLayout layout_;
    CanvasWidget* canvas_ = nullptr;
    TextBox* textBox_ = nullptr;
    SettingsPanel* panel_ = nullptr;
    CommandBars* bars_ = nullptr;
    HelpWindow* help_ = nullptr;
    HelpWindow* releaseNotes_ = nullptr;
    PrintState printState_{{}, DefaultPrinterName()};
    PreferencesDialog* preferences_ = nullptr;
    std::unique_ptr<FontManagerModel> fontManagerModel_;
    FontManagerDialog* fontManager_ = nullptr;
    QLabel* editPane_ = nullptr;
    QLabel* positionPane_ = nullptr;
    QLabel* messagePane_ = nullptr;
    PosixSystemTuning tuning_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<QtJobRunner> jobs_; // after the editor: a job ends before the editor goes
    QRect placement_;
    std::string gcodeFolder_; // offered by the next G-code file chooser
    std::uint64_t shownFill_ = ~std::uint64_t{0};
    int depth_ = 0;
    bool syncAgain_ = false;
    bool closed_ = false; // after close or in the destructor no event reaches the model
};

} // namespace vexo::gui
