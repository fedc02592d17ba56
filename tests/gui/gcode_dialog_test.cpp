// The G-code export dialog and Save As DXF through the real window: the dialog's widgets are
// driven directly (it opens without a nested event loop), Ok writes on the dialog's own worker
// thread, and the files written are compared with those of the command line.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "core/fonts/font_library.h"
#include "core/output/gcode_program.h"
#include "core/output/machine_profile.h"
#include "gui/gcode_dialog.h"
#include "support/run_program.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

class GCodeDialogTest : public WindowTest {
protected:
    // A project of two texts, one in a font of arcs and one set on an arc, opened in the window.
    void OpenProject() {
        const std::string arcs = ReadBytes(DataFile("dxf/arcs.chr"));
        files.Write("arcs.chr", arcs);
        project = files.Write(
            "p.vxp",
            "[Vexograph Project File]\r\n\r\n[Text Object]\r\nFont = " + files.File("arcs.chr") +
                "\r\nText = \"OO^MO\"\r\nHeight = 2.1\r\nX Location = 1.25\r\n"
                "Y Location = -3\r\nAngle = 30.000\r\n\r\n[Text Object]\r\nFont = " +
                DefaultFontPath(BuildProgramFolder()) +
                "\r\nText = \"Arc\"\r\nOn Arc = -1 \r\nArc Radius = 3\r\n\r\n");
        Open();
        ui.Files.push_back(project);
        Trigger("miOpenProject");
        ASSERT_EQ(Model().Document().TextObjects.size(), 2u);
    }

    gui::GCodeDialog* Dialog() {
        return Window().findChild<gui::GCodeDialog*>(QStringLiteral("frmGCodeExport"));
    }
    gui::GCodeDialog* OpenDialog() {
        Trigger("miSaveAsG-Code");
        gui::GCodeDialog* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
            // The offscreen platform activates a new window only when asked.
            dialog->windowHandle()->requestActivate();
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        }
        return dialog;
    }
    template <typename W> W* In(const char* name) {
        W* widget = Dialog()->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* name) { In<QAbstractButton>(name)->click(); }
    // Replaces a box's text by typing, as the user does.
    void Type(const char* name, const QString& keys) {
        auto* box = In<QWidget>(name);
        box->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->selectAll();
        }
        QTest::keyClicks(box, keys);
    }
    GCodeSettings& G() { return state.Settings.GCode; }
    // Ok, then the events until the write has ended (the dialog may be gone by then).
    void ClickOkAndWait() {
        Click("cmdOK");
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return Dialog() == nullptr || !Dialog()->Model().Writing(); }, 10000));
        QCoreApplication::processEvents(); // the closed dialog's deletion
    }
    // The dialog is still there after the events, open.
    bool StaysOpen() {
        QCoreApplication::processEvents();
        return Dialog() != nullptr && Dialog()->isVisible();
    }

    TempDir files;
    std::string project;
};

TEST_F(GCodeDialogTest, OpensOnTheOutputPageWithTheSettings) {
    Open();
    OpenDialog();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->windowTitle(), QStringLiteral("Save as G-Code"));
    auto* tabs = In<QTabWidget>("tabGCode");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Output Settings"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("G-Code Header"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("G-Code Footer"));
    EXPECT_EQ(In<QComboBox>("cmbDecimals")->count(), 5);
    EXPECT_EQ(In<QLineEdit>("txtFeedrate")->text(), QStringLiteral("25.0000"));
    EXPECT_EQ(In<QLineEdit>("txtFeedrate")->maxLength(), 9);
    EXPECT_EQ(In<QLineEdit>("txtZApproach")->maxLength(), 32767) << "no limit";
    EXPECT_TRUE(In<QLineEdit>("txtFeedrate")->alignment() & Qt::AlignRight);
    EXPECT_TRUE(In<QPlainTextEdit>("rtHeader")->font().fixedPitch() ||
                QFontInfo(In<QPlainTextEdit>("rtHeader")->font()).fixedPitch());
    for (const char* name : {"cmdOK", "cmdCancel", "cmdSave", "cmdLoad"}) {
        EXPECT_FALSE(In<QPushButton>(name)->autoDefault()) << name;
        EXPECT_FALSE(In<QPushButton>(name)->isDefault()) << name;
    }
}

TEST_F(GCodeDialogTest, TwoAxisEmptiesTheZBoxesAndTakesCodesInCapitals) {
    Open();
    G().ZRetract = 2.5;
    OpenDialog();
    Click("optTwoAxis");
    EXPECT_EQ(G().ThreeAxisOutput, FlagOff);
    for (const char* name :
         {"txtZRetract", "txtZApproach", "txtZTop", "txtZStep", "txtZDepth", "txtPlungeRate"}) {
        EXPECT_FALSE(In<QLineEdit>(name)->isEnabled()) << name;
        EXPECT_TRUE(In<QLineEdit>(name)->text().isEmpty()) << name;
    }
    EXPECT_FALSE(In<QCheckBox>("chkEnableZStep")->isEnabled());
    EXPECT_TRUE(In<QLineEdit>("txtFeedrate")->isEnabled());
    EXPECT_EQ(G().ZRetract, 2.5) << "emptied, not changed";

    ASSERT_TRUE(In<QPlainTextEdit>("txtStartCode")->isEnabled());
    Type("txtStartCode", QStringLiteral("m3 s1000"));
    QTest::keyClick(In<QWidget>("txtStartCode"), Qt::Key_Return);
    Type("txtStartCode", QStringLiteral("g4p1"));
    EXPECT_EQ(In<QPlainTextEdit>("txtStartCode")->toPlainText(), QStringLiteral("M3 S1000\nG4P1"));
    EXPECT_EQ(G().CuttingStartCode, "M3 S1000^MG4P1");

    Click("optThreeAxis");
    EXPECT_FALSE(In<QPlainTextEdit>("txtStartCode")->isEnabled());
    EXPECT_TRUE(In<QPlainTextEdit>("txtStartCode")->toPlainText().isEmpty());
    EXPECT_EQ(In<QLineEdit>("txtZRetract")->text(), QStringLiteral("2.5000"));
    EXPECT_EQ(G().CuttingStartCode, "M3 S1000^MG4P1");
}

TEST_F(GCodeDialogTest, LettersInTheFeedBoxGiveZeroAndOkRefuses) {
    Open();
    OpenDialog();
    Type("txtFeedrate", QStringLiteral("abc"));
    EXPECT_EQ(G().Feedrate, 0);
    In<QLineEdit>("txtZRetract")->setFocus();
    EXPECT_EQ(In<QLineEdit>("txtFeedrate")->text(), QStringLiteral("0.0000"));
    Click("cmdOK");
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text, "The feedrate must be greater than zero");
    EXPECT_EQ(ui.Count("save"), 0);
    EXPECT_TRUE(StaysOpen());
}

TEST_F(GCodeDialogTest, EnterNeverPressesOk) {
    Open();
    OpenDialog();
    for (const char* name : {"txtZRetract", "txtZApproach", "txtFeedrate", "cmbDecimals",
                             "optTwoAxis", "chkEnableZStep", "cmdOK", "cmdCancel"}) {
        auto* widget = In<QWidget>(name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter);
        EXPECT_TRUE(StaysOpen()) << name;
    }
    EXPECT_EQ(ui.Count("save"), 0);
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_EQ(In<QLineEdit>("txtFeedrate")->text(), QStringLiteral("25.0000"));
}

TEST_F(GCodeDialogTest, SevenDecimalsShowFiveAndOkWritesTheCommandLineProgram) {
    OpenProject();
    const std::string stg =
        files.Write("seven.stg", "Decimal Places = 7\r\nArc IJ Absolute = -1\r\n"
                                 "Enable Z Step = -1\r\nZ Step = 0.02\r\n"
                                 "Z Depth = -0.05\r\nZ Retract = 2\r\n"
                                 "G Code Header = %^MG90^M\r\n");
    OpenDialog();
    ui.Files.push_back(stg);
    Click("cmdLoad");
    EXPECT_EQ(In<QComboBox>("cmbDecimals")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(In<QLineEdit>("txtZDepth")->text(), QStringLiteral("-0.05000"));
    EXPECT_EQ(G().DecimalPlaces, 7);
    EXPECT_EQ(In<QPlainTextEdit>("rtHeader")->toPlainText(), QStringLiteral("%\nG90\n"));

    // Absolute I/J, then R: both flags stay on.
    Click("optAbsoluteIJ");
    Click("optRCenter");
    EXPECT_EQ(G().ArcIJAbsolute, FlagOn);
    EXPECT_EQ(G().ArcROutput, FlagOn);
    EXPECT_TRUE(In<QRadioButton>("optRCenter")->isChecked());
    In<QPlainTextEdit>("rtFooter")->setPlainText(QStringLiteral("M30"));
    EXPECT_EQ(G().GFooter, "M30");

    const std::string saved = files.File("now.stg");
    ui.Files.push_back(saved);
    Click("cmdSave");
    ui.Files.push_back(files.File("dialog.nc"));
    Click("cmdOK");
    // Back in the event loop with the write running behind a progress dialog over this one;
    // its completion is queued behind this check.
    ASSERT_TRUE(Dialog()->Model().Writing());
    auto* progress = Dialog()->findChild<QProgressDialog*>(QStringLiteral("jobProgress"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Writing G-code..."));
    EXPECT_TRUE(QTest::qWaitFor([this] { return Dialog() == nullptr; }, 10000))
        << "closed once the program is on disk";
    EXPECT_EQ(ui.Count("warn"), 0);

    const ProgramRun run = RunVexograph({"-QUIETCONVERT", project, files.File("cli.nc"), saved},
                                        files.Path(), files.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string written = ReadBytes(files.File("dialog.nc"));
    EXPECT_EQ(written, ReadBytes(files.File("cli.nc")));
    EXPECT_EQ(written.rfind("%\r\nG90\r\n", 0), 0u);
    EXPECT_NE(written.find("R"), std::string::npos);
    EXPECT_NE(written.find("G01Z-0.02F5.0"), std::string::npos) << "passes, seven decimals";
}

TEST_F(GCodeDialogTest, MachineProfileSaysWhatItChangesAndOkWritesTheCommandLineLaserProgram) {
    OpenProject();
    OpenDialog();
    auto* profile = In<QComboBox>("cmbMachineProfile");
    ASSERT_EQ(profile->count(), 3);
    EXPECT_EQ(profile->itemText(0), QStringLiteral("LinuxCNC / generic"));
    EXPECT_EQ(profile->itemText(2), QStringLiteral("GRBL laser"));
    EXPECT_FALSE(In<QWidget>("grpLaser")->isEnabled());
    profile->setCurrentIndex(2);
    EXPECT_EQ(G().Profile, MachineProfile::GrblLaser);
    EXPECT_TRUE(In<QLabel>("lblProfileSummary")->text().contains(QStringLiteral("$32=1")));
    EXPECT_TRUE(In<QWidget>("grpLaser")->isEnabled());
    EXPECT_FALSE(In<QLineEdit>("txtZRetract")->isEnabled());
    EXPECT_FALSE(In<QRadioButton>("optThreeAxis")->isEnabled());
    EXPECT_FALSE(In<QRadioButton>("optAbsoluteIJ")->isEnabled());
    Type("txtLaserPower", QStringLiteral("500"));
    In<QSpinBox>("spnLaserPasses")->setValue(2);
    Click("chkAirAssist");
    EXPECT_EQ(G().LaserPower, 500);
    EXPECT_EQ(G().LaserPasses, 2);
    EXPECT_EQ(G().AirAssist, FlagOn);
    In<QPlainTextEdit>("rtHeader")->setPlainText(QStringLiteral("G21"));
    In<QPlainTextEdit>("rtFooter")->setPlainText(QString());

    const std::string saved = files.File("laser.stg");
    ui.Files.push_back(saved);
    Click("cmdSave");
    ui.Files.push_back(files.File("dialog.nc"));
    ClickOkAndWait();
    EXPECT_EQ(ui.Count("warn"), 0);
    const ProgramRun run = RunVexograph({"-QUIETCONVERT", project, files.File("cli.nc"), saved},
                                        files.Path(), files.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string written = ReadBytes(files.File("dialog.nc"));
    EXPECT_EQ(written, ReadBytes(files.File("cli.nc")));
    EXPECT_EQ(written.rfind("G21\r\nG17G90\r\nM4S500.0\r\nM8\r\n", 0), 0u) << written;
}

TEST_F(GCodeDialogTest, AHeaderGrblWouldRefuseKeepsTheDialogOpenAndSaysWhatToChange) {
    OpenProject();
    OpenDialog();
    In<QComboBox>("cmbMachineProfile")->setCurrentIndex(1);
    In<QPlainTextEdit>("rtHeader")->setPlainText(QStringLiteral("%\nG21"));
    Click("cmdOK");
    EXPECT_TRUE(StaysOpen());
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text, "The G-Code Header cannot run on GRBL: line 1, \"%\".\r\n"
                                    "GRBL has no \"%\" program marker; delete the line.");
    EXPECT_EQ(ui.Count("save"), 0);
    EXPECT_EQ(In<QPlainTextEdit>("rtHeader")->toPlainText(), QStringLiteral("%\nG21"));
}

TEST_F(GCodeDialogTest, TravelOptionsOkWritesTheCommandLineProgramInTheShorterOrder) {
    OpenProject();
    OpenDialog();
    auto* shortTravel = In<QCheckBox>("chkShortTravel");
    auto* global = In<QCheckBox>("chkGlobalTravelOrder");
    EXPECT_EQ(shortTravel->text(), QStringLiteral("Shorten travel moves"));
    EXPECT_EQ(global->text(), QStringLiteral("Reorder across text objects"));
    EXPECT_FALSE(shortTravel->isChecked());
    EXPECT_FALSE(global->isChecked());
    EXPECT_FALSE(global->isEnabled());

    Click("chkShortTravel");
    ASSERT_TRUE(global->isEnabled());
    Click("chkGlobalTravelOrder");
    EXPECT_EQ(G().ShortTravel, FlagOn);
    EXPECT_EQ(G().GlobalTravelOrder, FlagOn);
    const std::string saved = files.File("travel.stg");
    ui.Files.push_back(saved);
    Click("cmdSave");
    EXPECT_NE(ReadBytes(saved).find("Global Travel Order = -1"), std::string::npos);
    ui.Files.push_back(files.File("dialog.nc"));
    ClickOkAndWait();
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_EQ(Dialog(), nullptr);

    const ProgramRun run = RunVexograph({"-QUIETCONVERT", project, files.File("cli.nc"), saved},
                                        files.Path(), files.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string written = ReadBytes(files.File("dialog.nc"));
    EXPECT_EQ(written, ReadBytes(files.File("cli.nc")));
    // The same settings with the options off cut in list order.
    std::string off = ReadBytes(saved);
    const std::size_t on = off.find("Short Travel = -1");
    ASSERT_NE(on, std::string::npos) << off;
    off.replace(on, 17, "Short Travel = 0");
    const ProgramRun listOrder =
        RunVexograph({"-QUIETCONVERT", project, files.File("list.nc"), files.Write("off.stg", off)},
                     files.Path(), files.Path());
    ASSERT_EQ(listOrder.Status, 0) << listOrder.Err;
    EXPECT_NE(written, ReadBytes(files.File("list.nc"))) << "the options change the order";
}

TEST_F(GCodeDialogTest, AReadOnlyTargetSaysWhyAndKeepsTheOldFile) {
    OpenProject();
    const std::string old = files.Write("old.nc", "old program\r\n");
    std::filesystem::permissions(old, std::filesystem::perms::owner_read);
    OpenDialog();
    ui.Files.push_back(old);
    ClickOkAndWait();
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text, "Error writing file!\r\nThe file is read-only: " + old);
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(ReadBytes(old), "old program\r\n");

    // Cancelling the chooser after Ok keeps the dialog open too.
    ui.Files.push_back(std::nullopt);
    Click("cmdOK");
    EXPECT_TRUE(StaysOpen());
    EXPECT_EQ(ui.Count("warn"), 1);
}

// The program on disk is whole or the old one, never a part; no temporary file is left.
TEST_F(GCodeDialogTest, CancelOrCloseDuringTheWriteLeavesTheOldFileOrTheWholeProgram) {
    OpenProject();
    const std::string old = files.Write("old.nc", "old program\r\n");
    const Result<std::string> whole = GCodeProgramText(Model().Document().TextObjects, G());
    ASSERT_TRUE(whole.Ok());
    auto onDisk = [&] {
        const std::string bytes = ReadBytes(old);
        return bytes == "old program\r\n" ? "old" : bytes == whole.Value() ? "whole" : "part";
    };

    // Cancel in the progress dialog: the old file and the dialog stay, without a word, or the
    // Cancel came after the file was replaced and the export ended as usual.
    const std::string patternBefore = state.Settings.NumberPattern;
    OpenDialog();
    ui.Files.push_back(old);
    Click("cmdOK");
    auto* progress = Dialog()->findChild<QProgressDialog*>(QStringLiteral("jobProgress"));
    ASSERT_NE(progress, nullptr);
    progress->cancel();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Dialog() == nullptr || !Dialog()->Model().Writing(); }, 10000));
    EXPECT_EQ(ui.Count("warn"), 0);
    if (std::string(onDisk()) == "old") {
        EXPECT_TRUE(StaysOpen());
        EXPECT_EQ(state.Settings.NumberPattern, patternBefore) << "nothing written";
        Dialog()->close();
    } else {
        EXPECT_STREQ(onDisk(), "whole");
    }
    QCoreApplication::processEvents();

    // The dialog destroyed during the write (its window closing): the write is cancelled and
    // waited for, and its completion never runs.
    std::filesystem::remove(old);
    files.Write("old.nc", "old program\r\n");
    GCodeSettings settings = G();
    std::string pattern = "unchanged";
    std::string folder;
    auto dialog = std::make_unique<gui::GCodeDialog>(
        GCodeExportContext{settings, Model().Document().TextObjects, ui, "Vexograph", pattern,
                           folder},
        &Window());
    ui.Files.push_back(old);
    dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    ASSERT_TRUE(dialog->Model().Writing());
    dialog.reset();
    QCoreApplication::processEvents();
    EXPECT_NE(std::string(onDisk()), "part");
    EXPECT_EQ(pattern, "unchanged");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(files.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"arcs.chr", "old.nc", "p.vxp"}));
}

TEST_F(GCodeDialogTest, CancelKeepsTheEditsUntilExit) {
    Open();
    OpenDialog();
    Type("txtZRetract", QStringLiteral("3.25"));
    Click("optIncremental");
    Click("cmdCancel");
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialog(), nullptr);

    OpenDialog();
    EXPECT_EQ(In<QLineEdit>("txtZRetract")->text(), QStringLiteral("3.2500"));
    EXPECT_TRUE(In<QRadioButton>("optIncremental")->isChecked());
    Dialog()->close();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Close());
    const std::string ini = ReadIni();
    EXPECT_NE(ini.find("Z%20Retract=3.25"), std::string::npos) << ini;
}

TEST_F(GCodeDialogTest, SaveAsDXFWritesTheCommandLineDrawing) {
    OpenProject();
    ui.Files.push_back(std::nullopt);
    Trigger("miSaveAsDXF");
    EXPECT_EQ(ui.Count("warn"), 0) << "cancel is silent";

    ui.Files.push_back(files.File("editor.dxf"));
    Trigger("miSaveAsDXF");
    EXPECT_EQ(ui.Count("warn"), 0);
    const ProgramRun run =
        RunVexograph({"--export-dxf", project, files.File("cli.dxf")}, files.Path(), files.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string written = ReadBytes(files.File("editor.dxf"));
    EXPECT_EQ(written, ReadBytes(files.File("cli.dxf")));
    EXPECT_NE(written.find("ARC"), std::string::npos);
}

} // namespace
} // namespace vexo::test
