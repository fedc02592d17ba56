/*
 * Hosts the main editor window: a scrollable settings panel, a text box and a canvas in a
 * splitter, three status panes and the command bars, all driven by the Editor model. Every widget
 * signal, job completion and command is wrapped in Run, which calls the model, keeps exceptions
 * inside the slot and then refills every widget from the model through Sync. Nested Run calls
 * leave the refill to the outermost one. Secondary windows are either created once and reused, or
 * created per use and deleted on close. Once closed_ is set by closeEvent or the destructor, Run
 * ignores every further event.
 */
#include "gui/main_window.h"

#include <exception>

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/common/text.h"
#include "core/settings/scene_colors_of.h"
#include "gui/batch_dialog.h"
#include "gui/canvas_widget.h"
#include "gui/command_bars.h"
#include "gui/command_icons.h"
#include "gui/drawing_export.h"
#include "gui/font_manager_dialog.h"
#include "gui/gcode_dialog.h"
#include "gui/help_window.h"
#include "gui/preferences_dialog.h"
#include "gui/print_preview_dialog.h"
#include "gui/qt_job_runner.h"
#include "gui/qt_pickers.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "gui/settings_panel.h"
#include "gui/text_box.h"
#include "gui/window_placement.h"

namespace vexo::gui {

namespace {

// The file a drag carries: exactly one local file named *.vxp (a project to open) or *.dxf (a
// drawing to import), in any case.
QString DroppedFile(const QMimeData* data) {
    // Only a drag of exactly one URL counts; two files dropped together are refused rather than
    // choosing one.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return {};
    }
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) {
        return {};
    }
    const QString path = url.toLocalFile();
    const QString suffix = QFileInfo(path).suffix();
    // QFileInfo::suffix takes the text after the last dot, so "Plan.DXF" is accepted while
    // "plan.vxp.bak" (suffix "bak") is refused.
    for (const char* known : {"vxp", "dxf"}) {
        if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return path;
        }
    }
    return {};
}

} // namespace

// ui_ and pickers_ bind either to the environment's objects or to ones this window owns, so ownUi_
// and ownPickers_ must be constructed before the references that read them.
MainWindow::MainWindow(MainWindowEnvironment environment)
    : settings_(environment.Settings), store_(environment.Store),
      ownUi_(environment.Ui == nullptr ? std::make_unique<QtUserInterface>(this) : nullptr),
      ui_(environment.Ui != nullptr ? *environment.Ui : *ownUi_),
      ownPickers_(environment.Choosers == nullptr ? std::make_unique<QtPickers>(this) : nullptr),
      pickers_(environment.Choosers != nullptr ? *environment.Choosers : *ownPickers_),
      layout_(environment.Font, messages_) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    // The widgets come first because the editor's environment takes *canvas_ and the job runner's
    // callbacks go through Run.
    BuildWidgets();
    // A finished job's completion is run through Run, so its result is shown like any user event.
    jobs_ = std::make_unique<QtJobRunner>(
        this, [this](const std::function<void()>& finish) { Run(finish); });
    editor_ = std::make_unique<Editor>(EditorEnvironment{settings_, environment.Font, layout_,
                                                         store_, ui_, *canvas_, messages_,
                                                         jobs_.get(), &tuning_});
    // The canvas is attached only once the editor exists; its events also pass through Run.
    canvas_->Attach(*editor_, ui_, [this](const std::function<void()>& event) { Run(event); });
    ConnectPanel();
    // Called directly rather than through Run, so a failure here leaves the constructor instead of
    // being swallowed.
    Sync();
}

MainWindow::~MainWindow() {
    // Children are deleted after the model: a focus change on the way out must not reach it.
    closed_ = true;
    // The job runner is reset while closed_ already blocks Run, so a completion arriving during
    // the wait does not reach the editor.
    jobs_.reset(); // a running import is cancelled and waited for
    // The same controls that ConnectPanel filters; the filters must go before the children die, or
    // their focus-out events would call eventFilter on a window being destroyed.
    QList<QWidget*> watched = panel_->EditingControls();
    watched << textBox_;
    for (QWidget* widget : watched) {
        widget->removeEventFilter(this);
    }
    textBox_->disconnect(this);
    panel_->disconnect(this);
    bars_->disconnect(this);
}

void MainWindow::BuildWidgets() {
    bars_ = new CommandBars(*this);
    connect(bars_, &CommandBars::commandTriggered, this, &MainWindow::Dispatch);
    connect(bars_, &CommandBars::commandHighlighted, this, [this](const std::string& description) {
        Run([this, &description] { editor_->ShowMessage(description); });
    });

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    // The panel keeps its natural size and scrolls when the window is too low to show it whole,
    // so no control is ever squashed.
    auto* panelArea = new QScrollArea(central);
    panelArea->setObjectName(QStringLiteral("scrSettings"));
    panelArea->setFrameShape(QFrame::NoFrame);
    panelArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelArea->setFocusPolicy(Qt::NoFocus); // Tab goes from control to control, not to the area
    panelArea->setWidgetResizable(true);
    auto* panelPage = new QWidget(panelArea);
    auto* panelColumn = new QVBoxLayout(panelPage);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panel_ = new SettingsPanel(panelPage);
    // The extra 20 pixels are added to the panel's preferred width and then fixed, so the splitter
    // can never narrow it.
    panel_->setFixedWidth(panel_->sizeHint().width() + 20);
    panelColumn->addWidget(panel_);
    panelColumn->addStretch(1);
    panelArea->setWidget(panelPage);
    // Room for the scroll bar, so that showing it never covers the panel.
    panelArea->setFixedWidth(panel_->width() + panelArea->style()->pixelMetric(
                                                   QStyle::PM_ScrollBarExtent, nullptr, panelArea));
    row->addWidget(panelArea);
    auto* split = new QSplitter(Qt::Vertical, central);
    textBox_ = new TextBox(split);
    canvas_ = new CanvasWidget(settings_, split);
    split->addWidget(textBox_);
    split->addWidget(canvas_);
    // Index 1 is the canvas, so it takes all extra height when the window grows.
    split->setStretchFactor(1, 1);
    // Starting heights of 90 for the text box and 400 for the canvas; the layout scales them to
    // the real space.
    split->setSizes({90, 400});
    split->setChildrenCollapsible(false);
    row->addWidget(split, 1);
    setCentralWidget(central);

    editPane_ = new QLabel(this);
    editPane_->setObjectName(QStringLiteral("sbarEdit"));
    editPane_->setToolTip(tr("Edit status"));
    // Wide enough for the word "EDIT" plus 12 pixels of margin and frame.
    editPane_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("EDIT")) + 12);
    positionPane_ = new QLabel(this);
    positionPane_->setObjectName(QStringLiteral("sbarPos"));
    positionPane_->setToolTip(tr("Position"));
    // Sized to a sample position text so the pane does not change width as coordinates change.
    positionPane_->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("X 00000.000 Y 00000.000")));
    messagePane_ = new QLabel(this);
    messagePane_->setObjectName(QStringLiteral("sbarMsg"));
    // A message longer than the pane is wide takes a second line rather than being cut off.
    messagePane_->setWordWrap(true);
    for (QLabel* pane : {editPane_, positionPane_, messagePane_}) {
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
    }
    statusBar()->setObjectName(QStringLiteral("sBar"));
    statusBar()->addWidget(editPane_);
    statusBar()->addWidget(positionPane_);
    // Stretch 1 gives the message pane all the width the other two panes leave.
    statusBar()->addWidget(messagePane_, 1);
}

void MainWindow::ConnectPanel() {
    connect(textBox_, &TextBox::textEditedByUser, this,
            [this](const std::string& text) { Run([&] { editor_->TextEdited(text); }); });
    connect(textBox_, &TextBox::keyTyped, this,
            [this](unsigned char code) { Run([&] { editor_->KeyTyped(code); }); });
    // One handler serves both the text box and the panel: a refused edit only shows its message.
    auto refused = [this](const std::string& message) {
        Run([&] { editor_->ShowMessage(message); });
    };
    connect(textBox_, &TextBox::editRefused, this, refused);
    connect(panel_, &SettingsPanel::editRefused, this, refused);
    connect(panel_, &SettingsPanel::numberEdited, this,
            [this](NumberField field, const std::string& text) {
                Run([&] { editor_->NumberEdited(field, text); });
            });
    connect(panel_, &SettingsPanel::onArcClicked, this,
            [this](bool checked) { Run([&] { editor_->OnArcClicked(checked); }); });
    connect(panel_, &SettingsPanel::arcCCWClicked, this,
            [this](bool checked) { Run([&] { editor_->ArcCCWClicked(checked); }); });
    connect(panel_, &SettingsPanel::alignClicked, this,
            [this](int option) { Run([&] { editor_->AlignClicked(option); }); });
    connect(panel_, &SettingsPanel::mirrorClicked, this,
            [this](int mirror) { Run([&] { editor_->MirrorClicked(mirror); }); });
    connect(panel_, &SettingsPanel::sliderMoved, this, [this](Slider slider, int value) {
        Run([&] { editor_->SliderMoved(slider, value); });
    });
    connect(panel_, &SettingsPanel::sliderLabelDoubleClicked, this,
            [this](Slider slider) { Run([&] { editor_->SliderLabelDoubleClicked(slider); }); });
    connect(panel_, &SettingsPanel::fontChosen, this,
            [this](int entry) { Run([&] { editor_->FontChosen(entry); }); });

    // The filter lets these controls pass file drops to the window, record a pending change on
    // focus loss and leave Undo and Redo to the editor.
    QList<QWidget*> watched = panel_->EditingControls();
    watched << textBox_;
    for (QWidget* widget : watched) {
        widget->installEventFilter(this);
    }
}

void MainWindow::Start() {
    const QScreen* screen = this->screen();
    // Without a screen the window is placed against an assumed 800 by 600 area.
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The stored placement is pulled onto the available area, never below the window's minimum
    // size hint or 480 by 360.
    placement_ = ClampOntoScreen(StoredPlacement(store_, available), available,
                                 minimumSizeHint().expandedTo(QSize(480, 360)));
    setGeometry(placement_);
    Run([this] { editor_->Start(); });
}

void MainWindow::Run(const std::function<void()>& event) {
    if (closed_) {
        return;
    }
    // depth_ counts nested Run calls; only the outermost one refills the widgets.
    ++depth_;
    try {
        event();
    } catch (const std::exception& failure) {
        // The model handles its own failures; one that gets here still must not leave the slot.
        try {
            ui_.Warn(settings_.AppTitle, failure.what());
        } catch (...) {
        }
    } catch (...) {
    }
    --depth_;
    if (depth_ > 0) {
        // For example, Sync moves the focus, the focus-out filter calls Run, that inner call
        // finishes at depth 1 and only raises the flag.
        syncAgain_ = true; // the outer event shows the result
        return;
    }
    // A fill can move the focus (a disabled panel gives it up), which is an event of its own.
    for (int round = 0; round < 3; ++round) {
        syncAgain_ = false;
        ++depth_;
        // depth_ is raised around Sync so events it triggers are queued as another round rather
        // than refilling recursively.
        try {
            Sync();
        } catch (...) {
        }
        --depth_;
        if (!syncAgain_) {
            break;
        }
    }
}

void MainWindow::Sync() {
    const Editor& model = *editor_;
    const PanelState& panel = model.Panel();
    panel_->Show(panel);
    // The text is rewritten only when the model starts a new fill or the shown text differs from
    // the model's, so an unchanged text is left as it is.
    if (panel.FillSerial != shownFill_ || textBox_->ShownText() != panel.Text) {
        textBox_->ShowText(panel.Text);
        shownFill_ = panel.FillSerial;
    }
    // A disabled box is also made read-only.
    textBox_->setEnabled(panel.Enabled);
    textBox_->setReadOnly(!panel.Enabled);

    const StatusPanes& status = model.StatusBar();
    editPane_->setText(FromCore(status.Edit));
    positionPane_->setText(FromCore(status.Position));
    const QString message = FromCore(MessagePaneText(status));
    // The text and tooltip are set only when the message changes.
    if (messagePane_->text() != message) {
        messagePane_->setText(message);
        messagePane_->setToolTip(message);
    }
    canvas_->CheckToolpathSettings();

    // "[*]" is Qt's placeholder for the modified mark that setWindowModified shows or hides.
    const QString caption = FromCore(model.Caption()) + QStringLiteral("[*]");
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
    setWindowModified(model.IsModified());
    SyncCommands();
    bars_->ShowRecentProjects(model.Recent().Entries());
}

void MainWindow::SyncCommands() {
    // Every command's state is pushed on each refill, so the bars always match the model.
    for (const CommandInfo& command : Commands()) {
        bars_->ShowState(command.Id, editor_->StateOf(command.Id));
    }
}

void MainWindow::Dispatch(const std::string& id) {
    Run([this, &id] {
        // The editor gets the command first; only commands it does not handle reach the window's
        // own commands.
        if (!editor_->RunCommand(id)) {
            (void)RunWindowCommand(id);
        }
    });
}

// Returns false for an id that neither the canvas nor this window knows.
bool MainWindow::RunWindowCommand(const std::string& id) {
    if (canvas_->RunViewCommand(id)) {
        return true;
    }
    if (id == "miExit") {
        // Closing runs outside the command so the save question is asked like the close box's.
        QTimer::singleShot(0, this, &QWidget::close);
    } else if (id == "miSaveAsG-Code") {
        OpenGCodeDialog();
    } else if (id == "miBatch") {
        OpenBatchDialog();
    } else if (id == "miPreferences") {
        OpenPreferences();
    } else if (id == "miManageFonts") {
        OpenFontManager();
    } else if (id == "miReleaseNotes") {
        OpenReleaseNotes();
    } else if (id == "miPrint") {
        OpenPrintPreview();
    } else if (id == "miExportPDF" || id == "miExportSVG") {
        ReadPrintOptions(store_, PortraitOrientation, printState_.Options); // the size units
        // The export runs on the job runner, so its result comes back through Run.
        ExportDrawing(*jobs_, ui_,
                      {editor_->Document(), SceneColorsOf(settings_), printState_.Options.Units,
                       settings_.AppTitle},
                      id == "miExportPDF" ? ExportFormat::Pdf : ExportFormat::Svg);
    } else if (id == "miVexographHelp") {
        OpenHelp();
    } else {
        return false;
    }
    return true;
}

void MainWindow::OpenGCodeDialog() {
    // Modal without a nested event loop: the dialog deletes itself when it closes.
    auto* dialog = new GCodeDialog(
        GCodeExportContext{settings_.GCode, editor_->Document().TextObjects, ui_,
                           settings_.AppTitle, settings_.NumberPattern, gcodeFolder_},
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The empty event refills the widgets once the dialog closes, whatever the dialog changed.
    connect(dialog, &QDialog::finished, this, [this] { Run([] {}); });
    dialog->open();
}

void MainWindow::OpenPreferences() {
    // The dialog is built once and kept; Fill reloads its widgets from the settings each time it
    // is shown.
    if (preferences_ == nullptr) {
        preferences_ = new PreferencesDialog(
            PreferencesModel(settings_, ui_, pickers_, *canvas_),
            [this](const auto& event) { Run(event); }, this);
    }
    preferences_->Fill();
    preferences_->show();
    preferences_->raise();
    preferences_->activateWindow();
}

void MainWindow::OpenFontManager() {
    if (fontManager_ == nullptr) {
        // The model is owned by the window and the dialog refers to it, so it must outlive the
        // dialog.
        fontManagerModel_ = std::make_unique<FontManagerModel>(settings_, ui_, pickers_);
        // Closing, or a converted stroke font, refills the font list; no object's font changes.
        fontManager_ = new FontManagerDialog(
            *fontManagerModel_, [this](const auto& event) { Run(event); },
            [this] { editor_->RefreshFontList(); }, this);
    }
    fontManager_->show();
    fontManager_->raise();
    fontManager_->activateWindow();
}

void MainWindow::OpenBatchDialog() {
    const Project& document = editor_->Document();
    // The preview callback may run after the canvas is gone; the guarded pointer then turns it
    // into nothing.
    QPointer<CanvasWidget> canvas = canvas_;
    auto* dialog = new BatchDialog(
        BatchDialogContext{document.TextObjects, document.ProjectPath, settings_.GCode, ui_,
                           pickers_, *jobs_, settings_.AppTitle, store_, tuning_},
        [canvas](const std::vector<TextObject>* texts) {
            if (canvas == nullptr) {
                return;
            }
            // A list of texts shows a preview; null ends it and restores the canvas.
            if (texts != nullptr) {
                canvas->ShowPreview(*texts);
            } else {
                canvas->EndPreview();
            }
        },
        this);
    // Window-modal, so the project cannot change while its first record is shown.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this] { Run([] {}); });
    dialog->open();
}

void MainWindow::OpenHelp() {
    if (help_ == nullptr) {
        help_ = new HelpWindow(FromCorePath(settings_.ProgramFolder) +
                                   QStringLiteral("/Manuals/Vexograph Help.html"),
                               tr("Vexograph Help"), QStringLiteral("frmHelp"), this);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::OpenPrintPreview() {
    // The printout is placed by the canvas's view.
    const ViewTransform& view = canvas_->View();
    const Project& document = editor_->Document();
    // The snapshot copies the texts and the background drawing, so the preview does not read the
    // live project.
    auto content = std::make_shared<PageSnapshot>(
        PageSnapshot{document.TextObjects, document.BackgroundDrawing});
    // The preview gets a user interface only when one was injected; with the window's own, it gets
    // null.
    PrintPreviewDialog preview({store_, printState_, ownUi_ != nullptr ? nullptr : &ui_,
                                settings_.AppTitle, SceneColorsOf(settings_), ViewRectOf(view),
                                std::move(content)},
                               this);
    // exec runs a nested event loop, so the preview is modal and is destroyed on return.
    preview.exec();
}

void MainWindow::OpenReleaseNotes() {
    // Shown like the manual: no outside viewer is needed.
    if (releaseNotes_ == nullptr) {
        releaseNotes_ = new HelpWindow(
            FromCorePath(settings_.ProgramFolder) + QStringLiteral("/Manuals/Release Notes.txt"),
            tr("Vexograph Release Notes"), QStringLiteral("frmReleaseNotes"), this);
    }
    releaseNotes_->show();
    releaseNotes_->raise();
    releaseNotes_->activateWindow();
}

bool MainWindow::event(QEvent* event) {
    // Descriptions go to the message pane, which keeps its text: Qt's temporary status tips
    // would hide the panes and then blank them.
    if (event->type() == QEvent::StatusTip) {
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The text box and the number boxes take drops of text; a project or drawing file dropped on
    // them is opened or imported like one dropped anywhere else on the window.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!closed_ && !DroppedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            // Returning true keeps the control from handling the file drag as text.
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(drop->mimeData());
        if (!path.isEmpty()) {
            drop->acceptProposedAction();
            OpenDropped(path);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && !closed_) {
        // Leaving a control turns its pending edit into a recorded change before anything else
        // happens.
        Run([this] { editor_->RecordPendingChange(); });
    } else if (event->type() == QEvent::ShortcutOverride) {
        // The boxes would take Ctrl+Z for their own undo; the editor's Undo and Redo win.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const char* id : {"miUndo", "miRedo"}) {
            const QAction* action = bars_->Action(id);
            // Ignoring the override while returning true tells Qt the control does not want the
            // key, so the action's shortcut fires instead.
            if (action != nullptr && action->shortcuts().contains(pressed)) {
                event->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A preference still being typed is applied before the settings are written.
    if (preferences_ != nullptr && preferences_->isVisible() && !preferences_->close()) {
        event->ignore();
        return;
    }
    bool mayClose = false;
    // The model decides; it may ask whether to save and be refused.
    Run([this, &mayClose] { mayClose = editor_->RequestClose(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // The placement is refreshed before it is stored, in case the last move or resize came while
    // minimised or maximised.
    RememberPlacement();
    Run([this] {
        StorePlacement(store_, placement_);
        editor_->WriteSettingsAtExit();
    });
    // The help windows are closed explicitly so they do not stay open after the main window has
    // closed.
    for (HelpWindow* document : {help_, releaseNotes_}) {
        if (document != nullptr) {
            document->close();
        }
    }
    // From here on Run and the drag handlers ignore events.
    closed_ = true;
    event->accept();
}

void MainWindow::RememberPlacement() {
    // Only the normal state is remembered; minimised or maximised keeps the last normal one.
    const Qt::WindowStates special =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // A minimised, maximised or full-screen geometry is skipped, so placement_ keeps the last
    // normal one.
    if (isVisible() && !(windowState() & special)) {
        placement_ = geometry();
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Every move and resize refreshes the remembered placement.
    RememberPlacement();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RememberPlacement();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Accepting only known files makes the cursor show where a drop would be refused.
    if (!closed_ && !DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    OpenDropped(path);
}

void MainWindow::OpenDropped(const QString& path) {
    // Any file that is not a .dxf is treated as a project, since DroppedFile admits only the two
    // types.
    const bool drawing =
        QFileInfo(path).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0;
    // The save question is a modal dialog: it is asked after the drop has finished.
    QTimer::singleShot(0, this, [this, path, drawing] {
        Run([this, &path, drawing] {
            if (drawing) {
                // An imported drawing does not replace the project, so no save question is asked.
                editor_->ImportDroppedDxf(ToCorePath(path));
            } else if (editor_->ConfirmSaveChanges()) {
                (void)editor_->OpenProjectFile(ToCorePath(path));
            }
        });
    });
}

} // namespace vexo::gui
