/*
 * The G-code export dialog as a thin view over its model. Every widget signal becomes a model call
 * through Run, which reports exceptions as warnings and then calls Show to copy the model's whole
 * view back into the widgets. updating_ is true while Show writes to the widgets, so the change
 * signals that writing fires are dropped by Run rather than sent to the model as edits. The dialog
 * uses the caller's job runner when the context has one; otherwise it owns a QtJobRunner whose
 * completions also go through Run.
 */
#include "gui/gcode_dialog.h"

#include <algorithm>
#include <exception>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/output/machine_profile.h"
#include "gui/qt_job_runner.h"
#include "gui/qt_text.h"

namespace vexo::gui {

namespace {

// A fixed-pitch, unwrapped editor with a permanent vertical scroll bar. Tab moves the focus
// instead of inserting a tab character.
QPlainTextEdit* CodeBox(const char* name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    return box;
}

QRadioButton* Option(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Replaces the box's text only when it differs, so the cursor of a box being typed in stays.
void ShowText(QLineEdit* box, const std::string& text) {
    const QString shown = FromCore(text);
    if (box->text() != shown) {
        box->setText(shown);
    }
}

void ShowText(QPlainTextEdit* box, const std::string& text) {
    // Compared in the core text form, so a box whose text already matches the model keeps its
    // cursor and undo history.
    if (ToCore(box->toPlainText()) != text) {
        box->setPlainText(FromCore(text));
    }
}

bool IsEnter(const QEvent* event) {
    // ShortcutOverride is caught as well as KeyPress, so Enter is claimed before any shortcut or
    // default button can act on it. Both Return and the keypad's Enter count.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The own runner is filled in only when the caller gave none; a caller's runner is always kept.
GCodeExportContext WithJobs(GCodeExportContext context, JobRunner* own) {
    if (context.Jobs == nullptr) {
        context.Jobs = own;
    }
    return context;
}

} // namespace

// Initialization depends on ownJobs_ being created before context_ takes its pointer, and context_
// before model_ is built from it. The own runner hands its completions to Run, so the widgets are
// refreshed after a job ends.
GCodeDialog::GCodeDialog(GCodeExportContext context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ownJobs_(context.Jobs != nullptr
                   ? nullptr
                   : std::make_unique<QtJobRunner>(
                         this, [this](const std::function<void()>& finish) { Run(finish); })),
      context_(WithJobs(context, ownJobs_.get())), model_(context_) {
    setObjectName(QStringLiteral("frmGCodeExport"));
    setWindowTitle(tr("Save as G-Code"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabGCode"));
    tabs_->addTab(BuildOutputPage(), tr("Output Settings"));
    header_ = CodeBox("rtHeader", tabs_);
    footer_ = CodeBox("rtFooter", tabs_);
    tabs_->addTab(header_, tr("G-Code Header"));
    tabs_->addTab(footer_, tr("G-Code Footer"));
    tabs_->setCurrentIndex(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(BuildButtons());
    // The dialog takes its layout's size and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each keystroke in the header or footer passes the whole text to the model.
    connect(header_, &QPlainTextEdit::textChanged, this,
            [this] { Run([this] { model_.HeaderEdited(ToCore(header_->toPlainText())); }); });
    connect(footer_, &QPlainTextEdit::textChanged, this,
            [this] { Run([this] { model_.FooterEdited(ToCore(footer_->toPlainText())); }); });
    // Fills every widget from the model's first view. Until then the widgets hold Qt's defaults.
    Show();
}

// A write still running is cancelled and waited for (the runner's own destructor); its
// completion, which would reach the model, is not run.
GCodeDialog::~GCodeDialog() = default;

QWidget* GCodeDialog::BuildOutputPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    // Top: the machine the program is written for, and what that changes.
    auto* machineRow = new QHBoxLayout;
    profile_ = new QComboBox(page);
    profile_->setObjectName(QStringLiteral("cmbMachineProfile"));
    // The combo is filled in MachineProfiles order, so index i is the i-th profile; ProfileChosen
    // receives it and ProfileIndex shows it.
    for (const MachineProfile profile : MachineProfiles) {
        const std::string_view name = ProfileName(profile);
        profile_->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    }
    auto* machineLabel = new QLabel(tr("Machine"), page);
    machineLabel->setBuddy(profile_);
    machineRow->addWidget(machineLabel);
    machineRow->addWidget(profile_);
    machineRow->addStretch(1);
    grid->addLayout(machineRow, 0, 0, 1, 2);
    profileSummary_ = new QLabel(page);
    profileSummary_->setObjectName(QStringLiteral("lblProfileSummary"));
    profileSummary_->setWordWrap(true);
    // Room for the longest sentence, so the dialog keeps its size from one profile to the next.
    profileSummary_->setMinimumHeight(fontMetrics().lineSpacing() * 3);
    profileSummary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(profileSummary_, 1, 0, 1, 2);

    // Left: the decimal places and the three option groups.
    auto* left = new QVBoxLayout;
    auto* decimalsRow = new QHBoxLayout;
    decimals_ = new QComboBox(page);
    decimals_->setObjectName(QStringLiteral("cmbDecimals"));
    // Index 0 means one decimal place and index 4 means five. The index, not the digit, goes to
    // DecimalsChosen and comes back as DecimalsIndex.
    for (const char* entry : {"1", "2", "3", "4", "5"}) {
        decimals_->addItem(QLatin1String(entry));
    }
    auto* decimalsLabel = new QLabel(tr("Decimal Places for G-Code Output"), page);
    decimalsLabel->setBuddy(decimals_);
    decimalsRow->addWidget(decimals_);
    decimalsRow->addWidget(decimalsLabel, 1);
    left->addLayout(decimalsRow);

    // Radio buttons are exclusive among siblings, so giving each group its own frame as parent
    // makes each group a separate exclusive set.
    auto group = [page, left](std::initializer_list<QRadioButton*> buttons) {
        auto* frame = new QGroupBox(page);
        auto* column = new QVBoxLayout(frame);
        for (QRadioButton* button : buttons) {
            button->setParent(frame);
            column->addWidget(button);
        }
        left->addWidget(frame);
    };
    threeAxis_ = Option("optThreeAxis", "Three axis G-Code output", page);
    twoAxis_ = Option("optTwoAxis", "Two axis G-Code output", page);
    group({threeAxis_, twoAxis_});
    absolute_ = Option("optAbsolute", "Absolute coordinate output (G90)", page);
    incremental_ = Option("optIncremental", "Incremental coordinate output (G91)", page);
    group({absolute_, incremental_});
    absoluteIJ_ = Option("optAbsoluteIJ", "Absolute I/J arc center output", page);
    incrementalIJ_ = Option("optIncrementalIJ", "Incremental I/J arc center output", page);
    rCenter_ = Option("optRCenter", "Output R instead of I/J", page);
    group({absoluteIJ_, incrementalIJ_, rCenter_});
    // The two travel options are independent check boxes, not an exclusive group.
    auto* travel = new QGroupBox(page);
    auto* travelColumn = new QVBoxLayout(travel);
    shortTravel_ = new QCheckBox(tr("Shorten travel moves"), travel);
    shortTravel_->setObjectName(QStringLiteral("chkShortTravel"));
    globalTravel_ = new QCheckBox(tr("Reorder across text objects"), travel);
    globalTravel_->setObjectName(QStringLiteral("chkGlobalTravelOrder"));
    travelColumn->addWidget(shortTravel_);
    travelColumn->addWidget(globalTravel_);
    left->addWidget(travel);
    left->addStretch(1);
    grid->addLayout(left, 2, 0);

    // Right: the passes and the number boxes.
    auto* right = new QGridLayout;
    zStep_ = new QCheckBox(tr("Create multiple Z passes"), page);
    zStep_->setObjectName(QStringLiteral("chkEnableZStep"));
    right->addWidget(zStep_, 0, 0, 1, 2);
    // The router number boxes take rows 1 to GCodeRouterBoxCount in enum order, below the Z-pass
    // box on row 0. The laser group takes the next row, and the row after it stretches to take
    // spare height.
    for (std::size_t i = 0; i < GCodeRouterBoxCount; ++i) {
        AddNumberBox(static_cast<GCodeNumberBox>(i), page, right, static_cast<int>(i) + 1);
    }
    const int laserRow = static_cast<int>(GCodeRouterBoxCount) + 1;
    right->addWidget(BuildLaserGroup(page), laserRow, 0, 1, 2);
    right->setRowStretch(laserRow + 1, 1);
    grid->addLayout(right, 2, 1);

    // Below: the cutting codes of two-axis output.
    startCode_ = CodeBox("txtStartCode", page);
    endCode_ = CodeBox("txtEndCode", page);
    startLabel_ = new QLabel(tr("Cutting start code"), page);
    endLabel_ = new QLabel(tr("Cutting end code"), page);
    // Room for about 22 wide characters and five lines in each cutting-code box.
    const QSize codeSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 22,
                         fontMetrics().lineSpacing() * 5);
    for (QPlainTextEdit* code : {startCode_, endCode_}) {
        code->setMinimumSize(codeSize);
        // The filter turns typed letters into capitals in these two boxes.
        code->installEventFilter(this);
    }
    grid->addWidget(startLabel_, 3, 0);
    grid->addWidget(endLabel_, 3, 1);
    grid->addWidget(startCode_, 4, 0);
    grid->addWidget(endCode_, 4, 1);

    // These signals also fire when Show sets the index; Run drops them because updating_ is set
    // then.
    connect(profile_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Run([this, index] { model_.ProfileChosen(index); }); });
    connect(decimals_, &QComboBox::currentIndexChanged, this,
            [this](int index) { Run([this, index] { model_.DecimalsChosen(index); }); });
    // clicked fires only for the user's clicks, not for Show's setChecked, so showing the view
    // never sends an option change to the model.
    auto onClick = [this](QRadioButton* button, std::function<void()> event) {
        connect(button, &QRadioButton::clicked, this, [this, event] { Run(event); });
    };
    onClick(threeAxis_, [this] { model_.AxisChosen(true); });
    onClick(twoAxis_, [this] { model_.AxisChosen(false); });
    onClick(absolute_, [this] { model_.CoordinatesChosen(false); });
    onClick(incremental_, [this] { model_.CoordinatesChosen(true); });
    onClick(absoluteIJ_, [this] { model_.ArcChosen(GCodeArcOption::AbsoluteIJ); });
    onClick(incrementalIJ_, [this] { model_.ArcChosen(GCodeArcOption::IncrementalIJ); });
    onClick(rCenter_, [this] { model_.ArcChosen(GCodeArcOption::R); });
    connect(zStep_, &QCheckBox::clicked, this,
            [this](bool checked) { Run([this, checked] { model_.ZStepClicked(checked); }); });
    connect(shortTravel_, &QCheckBox::clicked, this,
            [this](bool checked) { Run([this, checked] { model_.ShortTravelClicked(checked); }); });
    connect(globalTravel_, &QCheckBox::clicked, this, [this](bool checked) {
        Run([this, checked] { model_.GlobalTravelOrderClicked(checked); });
    });
    connect(startCode_, &QPlainTextEdit::textChanged, this, [this] {
        Run([this] { model_.CodeEdited(GCodeCodeBox::Start, ToCore(startCode_->toPlainText())); });
    });
    connect(endCode_, &QPlainTextEdit::textChanged, this, [this] {
        Run([this] { model_.CodeEdited(GCodeCodeBox::End, ToCore(endCode_->toPlainText())); });
    });
    return page;
}

QLineEdit* GCodeDialog::AddNumberBox(GCodeNumberBox which, QWidget* page, QGridLayout* grid,
                                     int row) {
    // MaxLength of zero or less leaves QLineEdit's default limit.
    const GCodeNumberBoxInfo& info = InfoOf(which);
    auto* box = new QLineEdit(page);
    box->setObjectName(QString::fromLatin1(info.Name.data(), info.Name.size()));
    box->setAlignment(Qt::AlignRight);
    if (info.MaxLength > 0) {
        box->setMaxLength(info.MaxLength);
    }
    // Wide enough for a signed value with five digits on each side of the point.
    box->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-00000.00000")) + 16);
    box->installEventFilter(this);
    auto* label = new QLabel(QString::fromLatin1(info.Label.data(), info.Label.size()), page);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    // Both arrays are indexed by Index(which), which lines them up with Show's loop. Show uses
    // every slot up to GCodeNumberBoxCount, so the router loop and the laser group together must
    // add every box.
    numbers_[Index(which)] = box;
    numberLabels_[Index(which)] = label;
    connect(box, &QLineEdit::textChanged, this, [this, which](const QString& text) {
        // Run calls the event before it returns, so capturing text by reference lasts as long as
        // needed.
        Run([this, which, &text] { model_.NumberEdited(which, ToCore(text)); });
    });
    return box;
}

// The GRBL laser's settings and the frame program, enabled with that profile.
QWidget* GCodeDialog::BuildLaserGroup(QWidget* page) {
    // Show enables or disables the whole group from LaserEnabled, and with it every box and button
    // inside.
    auto* group = new QGroupBox(tr("Laser"), page);
    group->setObjectName(QStringLiteral("grpLaser"));
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const GCodeNumberBox which :
         {GCodeNumberBox::LaserPower, GCodeNumberBox::LaserMaxPower, GCodeNumberBox::FramePower}) {
        AddNumberBox(which, group, grid, row++);
    }
    laserPasses_ = new QSpinBox(group);
    laserPasses_->setObjectName(QStringLiteral("spnLaserPasses"));
    // QSpinBox clamps what Show sets to 1 to MaxLaserPasses. The valueChanged that setValue fires
    // during Show is dropped by Run.
    laserPasses_->setRange(1, MaxLaserPasses);
    laserPasses_->setAlignment(Qt::AlignRight);
    auto* passesLabel = new QLabel(tr("Passes over the path"), group);
    passesLabel->setBuddy(laserPasses_);
    grid->addWidget(passesLabel, row, 0);
    grid->addWidget(laserPasses_, row++, 1);
    airAssist_ = new QCheckBox(tr("Air assist (M8/M9)"), group);
    airAssist_->setObjectName(QStringLiteral("chkAirAssist"));
    grid->addWidget(airAssist_, row++, 0, 1, 2);
    auto* frame = new QPushButton(tr("Save &Frame Program..."), group);
    frame->setObjectName(QStringLiteral("cmdSaveFrame"));
    // Not auto-default, so Enter in the laser boxes never saves a frame program.
    frame->setAutoDefault(false);
    frame->setToolTip(tr("Save a program that traces the job's bounding rectangle with the laser "
                         "off or at the frame power, to place the workpiece"));
    grid->addWidget(frame, row, 0, 1, 2);
    connect(laserPasses_, &QSpinBox::valueChanged, this,
            [this](int passes) { Run([this, passes] { model_.LaserPassesChosen(passes); }); });
    connect(airAssist_, &QCheckBox::clicked, this,
            [this](bool checked) { Run([this, checked] { model_.AirAssistClicked(checked); }); });
    connect(frame, &QPushButton::clicked, this,
            [this] { Run([this] { model_.SaveFrameProgram(); }); });
    laser_ = group;
    return group;
}

QWidget* GCodeDialog::BuildButtons() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every button of the row is made here, so none becomes the dialog's default.
    auto button = [row, layout](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, row);
        b->setObjectName(QLatin1String(name));
        // Enter in a box never presses a button: no button is the dialog's default.
        b->setAutoDefault(false);
        b->setDefault(false);
        layout->addWidget(b);
        return b;
    };
    // An icon-only button; its tooltip says what it does.
    QPushButton* save = button("cmdSave", QString());
    save->setIcon(QIcon::fromTheme(QStringLiteral("document-save"),
                                   style()->standardIcon(QStyle::SP_DialogSaveButton)));
    save->setToolTip(tr("Save these settings to a file"));
    QPushButton* load = button("cmdLoad", QString());
    load->setIcon(QIcon::fromTheme(QStringLiteral("document-open"),
                                   style()->standardIcon(QStyle::SP_DialogOpenButton)));
    load->setToolTip(tr("Load settings from file"));
    layout->addStretch(1);
    QPushButton* cancel = button("cmdCancel", tr("&Cancel"));
    QPushButton* ok = button("cmdOK", tr("&Ok"));

    connect(save, &QPushButton::clicked, this,
            [this] { Run([this] { model_.SaveSettingsFile(); }); });
    connect(load, &QPushButton::clicked, this,
            [this] { Run([this] { model_.LoadSettingsFile(); }); });
    // Cancel closes; the settings keep every change made.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog stays open during the write, so a failure is told with the options still at
    // hand; it closes once the program is on disk.
    connect(ok, &QPushButton::clicked, this,
            [this] { Run([this] { model_.Ok([this] { accept(); }); }); });
    return row;
}

// Events are ignored while Show is writing the widgets. An exception from the event is shown as a
// warning; if the warning itself throws, or the exception is not a std::exception, it is dropped.
// Show then runs even after a failure, so the widgets return to the model's state.
void GCodeDialog::Run(const std::function<void()>& event) {
    if (updating_) {
        return;
    }
    try {
        event();
    } catch (const std::exception& failure) {
        try {
            context_.Ui.Warn(context_.AppTitle, failure.what());
        } catch (...) {
        }
    } catch (...) {
    }
    try {
        Show();
    } catch (...) {
        // A Show that throws midway would leave updating_ true and block every later event, so it
        // is cleared here.
        updating_ = false;
    }
}

void GCodeDialog::Show() {
    const GCodeDialogView& view = model_.View();
    // Set before the first setter, because every setter below can fire a signal that would
    // otherwise call the model.
    updating_ = true;
    profile_->setCurrentIndex(view.ProfileIndex);
    profileSummary_->setText(FromCore(view.ProfileSummary));
    decimals_->setCurrentIndex(view.DecimalsIndex);
    (view.ThreeAxis ? threeAxis_ : twoAxis_)->setChecked(true);
    threeAxis_->setEnabled(view.AxisEnabled);
    twoAxis_->setEnabled(view.AxisEnabled);
    // Only the absolute I/J option has its own enabled flag; the other arc options stay enabled.
    absoluteIJ_->setEnabled(view.AbsoluteIJEnabled);
    (view.Incremental ? incremental_ : absolute_)->setChecked(true);
    switch (view.Arc) {
    case GCodeArcOption::R:
        rCenter_->setChecked(true);
        break;
    case GCodeArcOption::AbsoluteIJ:
        absoluteIJ_->setChecked(true);
        break;
    case GCodeArcOption::IncrementalIJ:
        incrementalIJ_->setChecked(true);
        break;
    }
    zStep_->setChecked(view.ZStepChecked);
    zStep_->setEnabled(view.ZStepEnabled);
    shortTravel_->setChecked(view.ShortTravel);
    globalTravel_->setChecked(view.GlobalTravelOrder);
    globalTravel_->setEnabled(view.GlobalTravelEnabled);
    // Each keystroke in a number box goes to the model and comes back here. ShowText leaves a box
    // alone when its text already matches, so the cursor does not jump while typing.
    for (std::size_t i = 0; i < GCodeNumberBoxCount; ++i) {
        ShowText(numbers_[i], view.Numbers[i].Text);
        numbers_[i]->setEnabled(view.Numbers[i].Enabled);
        numberLabels_[i]->setEnabled(view.Numbers[i].Enabled);
    }
    laser_->setEnabled(view.LaserEnabled);
    laserPasses_->setValue(view.LaserPasses);
    airAssist_->setChecked(view.AirAssist);
    ShowText(startCode_, view.StartCode.Text);
    ShowText(endCode_, view.EndCode.Text);
    startCode_->setEnabled(view.StartCode.Enabled);
    startLabel_->setEnabled(view.StartCode.Enabled);
    endCode_->setEnabled(view.EndCode.Enabled);
    endLabel_->setEnabled(view.EndCode.Enabled);
    // The header and footer tabs are refreshed last, with the same compare-first rule as the other
    // boxes.
    ShowText(header_, view.Header);
    ShowText(footer_, view.Footer);
    updating_ = false;
}

bool GCodeDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the number boxes and on the two cutting-code boxes; other objects
    // pass straight to the base class.
    const bool numberBox = std::find(numbers_.begin(), numbers_.end(), watched) != numbers_.end();
    if (numberBox) {
        if (IsEnter(event)) {
            // Swallowed: Enter neither presses a button nor closes the dialog.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Leaving a number box tells the model through Run; the focus event is not consumed
            // and still reaches the box.
            Run([this] { model_.NumberLeft(); });
        }
    } else if ((watched == startCode_ || watched == endCode_) &&
               event->type() == QEvent::KeyPress) {
        // Typed letters go into the codes as capitals.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QString upper = key->text().toUpper();
        // Text with no lower-case letters passes through unchanged. Lower-case text is sent again
        // to the same box as a new key event with the same key, modifiers, repeat and count, and
        // the original is consumed. For example, typing "g" arrives as "G"; that event passes this
        // filter unchanged because it is already upper case.
        if (upper != key->text()) {
            QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), upper,
                              key->isAutoRepeat(), static_cast<ushort>(key->count()));
            QApplication::sendEvent(watched, &capital);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vexo::gui
