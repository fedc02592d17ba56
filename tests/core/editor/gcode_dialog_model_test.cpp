// The G-code export dialog's rules without widgets: what the boxes show for the settings, the
// events that write the settings at once, and Ok, Save and Load on real files.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/common/text.h"
#include "core/editor/gcode_dialog_model.h"
#include "core/output/gcode_settings_file.h"
#include "core/output/machine_profile.h"
#include "support/element_builders.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

using Box = GCodeNumberBox;

// Gives each test its own settings, objects, scripted UI and temporary folder, plus helpers that
// drive the dialog model as its widgets would.
class GCodeDialogTest : public ::testing::Test {
protected:
    // The "%" lines suit the default profile but not GRBL, which the header test relies on.
    GCodeDialogTest() {
        settings.GHeader = "%\r\nG90\r\n";
        settings.GFooter = "M30\r\n%\r\n";
    }

    GCodeDialogModel& Model() {
        // Built on first use, so a test may first replace jobs or objects, as the travel and
        // held-job tests do.
        if (!model_) {
            // The title string becomes the warning title; pattern and folder are written back by
            // the model after a write or a chooser.
            model_.emplace(GCodeExportContext{settings, objects, ui, "Vexograph v2.61", pattern,
                                              folder, jobs});
        }
        return *model_;
    }
    // Ok; true when the program was written and the dialog may close.
    bool Ok() {
        bool written = false;
        // The callback fires only when the program is written; the fixture's runner does each job
        // at once, so Writing must already be false on return.
        Model().Ok([&written] { written = true; });
        EXPECT_FALSE(Model().Writing());
        return written;
    }
    const GCodeBoxView& Shown(Box box) { return Model().View().Number(box); }

    TempDir dir;
    GCodeSettings settings;
    // One line object whose long x coordinate shows rounding: four decimals write 1.2346, seven
    // write 1.2345679.
    std::vector<TextObject> objects = Objects({{Line(1.234567891, 1, 2, 1)}});
    ScriptedUi ui;
    // The number pattern a successful write leaves behind; its digits after the point track
    // DecimalPlaces, two giving "#####0.0#" and seven "#####0.0######".
    std::string pattern = "#####0.0###";
    // Empty until Ok's chooser; then it holds the chosen file's folder with a trailing "/".
    std::string folder;
    JobRunner* jobs = &ui; // runs each job at once, and can cancel it

private:
    // Optional so construction can wait for the first Model() call.
    std::optional<GCodeDialogModel> model_;
};

// One row per output mode: the choices made, then the box states each must produce.
struct AxisCase {
    const char* Name;
    bool ThreeAxis;
    bool Passes;
    // Enabled boxes in the order of Box; a disabled box must be empty.
    std::array<bool, GCodeNumberBoxCount> Enabled;
    // Whether the cutting start and end code boxes are enabled.
    bool CodesEnabled;
    MachineProfile Profile = MachineProfile::Generic;
};

class AxisModes : public GCodeDialogTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisModes, EnableAndEmptyTheBoxesWithoutTouchingTheSettings) {
    const AxisCase c = GetParam();
    // The start code is stored with "^M" for each line break; an enabled box shows it with a real
    // "\r\n".
    settings.CuttingStartCode = "M3^MG4P1";
    Model().ProfileChosen(static_cast<int>(c.Profile));
    Model().AxisChosen(c.ThreeAxis);
    Model().ZStepClicked(c.Passes);
    // Snapshot taken after the choices, which do write settings, so only what follows is checked
    // for side effects.
    const GCodeSettings before = settings;
    const GCodeDialogView& view = Model().View();
    for (std::size_t i = 0; i < GCodeNumberBoxCount; ++i) {
        const GCodeBoxView& box = view.Numbers[i];
        EXPECT_EQ(box.Enabled, c.Enabled[i]) << InfoOf(static_cast<Box>(i)).Name;
        EXPECT_EQ(box.Text.empty(), !c.Enabled[i]) << InfoOf(static_cast<Box>(i)).Name;
    }
    EXPECT_EQ(view.ZStepEnabled, c.Enabled[0]); // with three-axis output as written
    EXPECT_EQ(view.LaserEnabled, c.Profile == MachineProfile::GrblLaser);
    EXPECT_EQ(view.StartCode.Enabled, c.CodesEnabled);
    EXPECT_EQ(view.StartCode.Text, c.CodesEnabled ? "M3\r\nG4P1" : "");
    EXPECT_EQ(view.EndCode.Enabled, c.CodesEnabled);
    // Refresh rebuilds the view; settings must still equal the snapshot, so blanking disabled
    // boxes is display only and never clears a stored value.
    Model().Refresh();
    EXPECT_EQ(settings, before);
}

// Test names come from each row's Name. The laser row keeps ThreeAxis true yet shows no Z boxes
// and enables the seventh box and the last three.
INSTANTIATE_TEST_SUITE_P(
    Dialog, AxisModes,
    ::testing::Values(
        AxisCase{"ThreeAxisPasses",
                 true,
                 true,
                 {true, true, true, true, true, true, true, false, false, false},
                 false},
        AxisCase{"ThreeAxisOnePass",
                 true,
                 false,
                 {true, true, false, false, true, true, true, false, false, false},
                 false},
        AxisCase{"TwoAxis",
                 false,
                 true,
                 {false, false, false, false, false, false, true, false, false, false},
                 true},
        AxisCase{"GrblTwoAxis",
                 false,
                 true,
                 {false, false, false, false, false, false, true, false, false, false},
                 true,
                 MachineProfile::Grbl},
        // A laser has no Z and no cutting codes, whatever the axis option says.
        AxisCase{"GrblLaser",
                 true,
                 true,
                 {false, false, false, false, false, false, true, true, true, true},
                 false,
                 MachineProfile::GrblLaser}),
    [](const auto& param) { return std::string(param.param.Name); });

// ProfileChosen takes the list index, the enum value as AxisModes casts it, so 1 is GRBL; under it
// the view shows incremental centres and disables the absolute option.
TEST_F(GCodeDialogTest, TheProfileSaysWhatItChangesAndGrblWritesNoAbsoluteCentres) {
    settings.ArcIJAbsolute = FlagOn;
    EXPECT_EQ(Model().View().ProfileIndex, 0);
    EXPECT_EQ(Model().View().Arc, GCodeArcOption::AbsoluteIJ);
    EXPECT_TRUE(Model().View().AbsoluteIJEnabled);
    Model().ProfileChosen(1);
    EXPECT_EQ(settings.Profile, MachineProfile::Grbl);
    const GCodeDialogView& view = Model().View();
    EXPECT_EQ(view.ProfileIndex, 1);
    EXPECT_NE(view.ProfileSummary.find("GRBL 1.1 and grblHAL"), std::string::npos);
    EXPECT_EQ(view.Arc, GCodeArcOption::IncrementalIJ); // as the program writes it
    EXPECT_FALSE(view.AbsoluteIJEnabled);
    EXPECT_EQ(settings.ArcIJAbsolute, FlagOn); // kept for the other controllers
    Model().ProfileChosen(2);
    // Profile 2 disables the axis choice and shows two-axis output.
    EXPECT_FALSE(Model().View().AxisEnabled);
    EXPECT_FALSE(Model().View().ThreeAxis);
    // A pass count of 0 is stored as 1, while 3 is kept.
    Model().LaserPassesChosen(0);
    EXPECT_EQ(settings.LaserPasses, 1);
    Model().LaserPassesChosen(3);
    Model().AirAssistClicked(true);
    Model().NumberEdited(Box::LaserPower, "640");
    EXPECT_EQ(settings.LaserPasses, 3);
    EXPECT_EQ(settings.AirAssist, FlagOn);
    EXPECT_EQ(settings.LaserPower, 640);
    // Leaving the box reformats what was typed: 640 becomes 640.0000 at the default four decimals.
    Model().NumberLeft();
    EXPECT_EQ(Model().View().Number(Box::LaserPower).Text, "640.0000");
}

// A header GRBL would refuse: Ok says which line and why before any file is chosen, and the
// header stays as the user wrote it.
TEST_F(GCodeDialogTest, OkRefusesAHeaderTheProfilesControllerWouldRefuse) {
    Model().ProfileChosen(1);
    EXPECT_FALSE(Ok());
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text, "The G-Code Header cannot run on GRBL: line 1, \"%\".\r\n"
                                    "GRBL has no \"%\" program marker; delete the line.");
    EXPECT_EQ(ui.Count("save"), 0);
    EXPECT_EQ(settings.GHeader, "%\r\nG90\r\n");
    // With the "%" lines gone from header and footer the check passes, and the file starts with
    // the user's header and then the program's own G17G90 line.
    Model().HeaderEdited("G90\r\n");
    Model().FooterEdited("M30\r\n");
    ui.Files.push_back(dir.File("grbl.nc"));
    EXPECT_TRUE(Ok());
    EXPECT_EQ(ReadBytes(dir.File("grbl.nc")).rfind("G90\r\nG17G90\r\n", 0), 0u);
}

TEST_F(GCodeDialogTest, SaveFrameProgramWritesTheRectangleAndSaysWhyItCannot) {
    // Profile 2 with empty header and footer leaves only the program's lines: G17G90, a rapid to
    // the first corner, then four feed moves at F25.0; the line is flat at Y1, so the corners
    // repeat.
    Model().ProfileChosen(2);
    Model().HeaderEdited("");
    Model().FooterEdited("");
    ui.Files.push_back(dir.File("frame")); // the extension is added
    Model().SaveFrameProgram();
    ASSERT_EQ(ui.CallsOf("save").size(), 1u);
    EXPECT_EQ(ui.CallsOf("save")[0].Title, "Save Frame Program");
    // The appended extension is upper-case NC, so the file is read under that name.
    EXPECT_EQ(ReadBytes(dir.File("frame.NC")),
              "G17G90\r\nG00X1.2346Y1.0\r\nG01X2.0Y1.0F25.0\r\nX2.0Y1.0\r\nX1.2346Y1.0\r\n"
              "X1.2346Y1.0\r\n");
    EXPECT_EQ(ui.Count("warn"), 0);
    ui.Files.push_back(std::nullopt); // cancelled: nothing said
    Model().SaveFrameProgram();
    EXPECT_EQ(ui.Count("warn"), 0);
    settings.LaserPower = 5000; // above the maximum power
    Model().SaveFrameProgram();
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text, "The laser power must be from 0 to the maximum laser power");
}

TEST_F(GCodeDialogTest, TwoAxisOkTestsNeitherZLevelsNorPlungeRate) {
    // Both values would be wrong as Z settings; with two-axis output Ok writes them without a
    // warning.
    settings.ZApproach = 5; // above the retract height
    settings.PlungeRate = 0;
    Model().AxisChosen(false);
    ui.Files.push_back(dir.File("two.nc"));
    EXPECT_TRUE(Ok());
    EXPECT_EQ(ui.Count("warn"), 0);
}

TEST_F(GCodeDialogTest, NumberBoxesTakeTheLeadingNumberAtEveryChange) {
    struct Case {
        const char* Typed;
        double Value;
    };
    // The leading number is taken at each edit: junk or empty gives 0, a leading space is skipped,
    // trailing text is dropped, and 1e999, too large for a double, keeps the previous 1.5.
    for (const Case c : {Case{"abc", 0}, Case{"", 0}, Case{" -0.25", -0.25}, Case{"1.5xyz", 1.5},
                         Case{"1e999", 1.5}}) {
        Model().NumberEdited(Box::Feedrate, c.Typed);
        EXPECT_EQ(settings.Feedrate, c.Value) << c.Typed;
        EXPECT_EQ(Shown(Box::Feedrate).Text, c.Typed) << "the box keeps what was typed";
    }
    Model().NumberEdited(Box::Feedrate, "abc");
    // Only leaving the box replaces the typed text, here with 0 in the four-decimal format.
    Model().NumberLeft();
    EXPECT_EQ(Shown(Box::Feedrate).Text, "0.0000");

    // Ok refuses before any file is chosen, and the dialog stays open.
    EXPECT_FALSE(Ok());
    // A feedrate of 0 fails Ok's checks, and the warning carries the title passed to the context.
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text, "The feedrate must be greater than zero");
    EXPECT_EQ(ui.Calls.back().Title, "Vexograph v2.61");
    EXPECT_EQ(ui.Count("save"), 0);
}

TEST_F(GCodeDialogTest, CodesAreStoredWithCaretMAndHeaderWithRealBreaks) {
    Model().AxisChosen(false);
    // Start and end codes are stored with each "\r\n" as "^M", while the header keeps real breaks.
    Model().CodeEdited(GCodeCodeBox::Start, "M3 S1000\r\nG4 P1");
    Model().CodeEdited(GCodeCodeBox::End, "M5\r\n");
    Model().HeaderEdited("(A)\r\n(B)");
    EXPECT_EQ(settings.CuttingStartCode, "M3 S1000^MG4 P1");
    EXPECT_EQ(settings.CuttingEndCode, "M5^M");
    EXPECT_EQ(settings.GHeader, "(A)\r\n(B)");
    // Refresh turns the stored "^M" back into real breaks for the box.
    Model().Refresh();
    EXPECT_EQ(Model().View().StartCode.Text, "M3 S1000\r\nG4 P1");
}

TEST_F(GCodeDialogTest, SevenDecimalsFromAFileShowFiveAndWriteSeven) {
    // dir.Write returns the path of the file it creates, which the next chooser hands back.
    ui.Files.push_back(dir.Write("seven.stg", "Decimal Places = 7\r\nFeedrate = 30\r\n"));
    Model().LoadSettingsFile();
    EXPECT_EQ(settings.DecimalPlaces, 7);
    // Seven places select list index 4, and the boxes show five decimals while the program is
    // written with all seven.
    EXPECT_EQ(Model().View().DecimalsIndex, 4);
    EXPECT_EQ(Shown(Box::Feedrate).Text, "30.00000");
    EXPECT_EQ(Shown(Box::ZRetract).Text, "1.00000");

    ui.Files.push_back(dir.File("seven.nc"));
    ASSERT_TRUE(Ok());
    EXPECT_NE(ReadBytes(dir.File("seven.nc")).find("X1.2345679Y1.0"), std::string::npos);
    EXPECT_EQ(pattern, "#####0.0######") << "later numbers use the program's pattern";

    // Index 1 selects two places, and the boxes follow at once.
    Model().DecimalsChosen(1);
    EXPECT_EQ(settings.DecimalPlaces, 2);
    EXPECT_EQ(Shown(Box::Feedrate).Text, "30.00");
}

TEST_F(GCodeDialogTest, ArcOptionsAndRAfterAbsoluteIJKeepsBothFlags) {
    // Choosing R after absolute IJ sets the R flag and leaves the IJ flag on; both are saved as
    // -1.
    Model().ArcChosen(GCodeArcOption::AbsoluteIJ);
    Model().ArcChosen(GCodeArcOption::R);
    EXPECT_EQ(settings.ArcIJAbsolute, FlagOn);
    EXPECT_EQ(settings.ArcROutput, FlagOn);
    EXPECT_EQ(Model().View().Arc, GCodeArcOption::R);

    ui.Files.push_back(dir.File("both.stg"));
    Model().SaveSettingsFile();
    const std::string saved = ReadBytes(dir.File("both.stg"));
    EXPECT_NE(saved.find("Arc IJ Absolute = -1 \r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Arc R Output = -1 \r\n"), std::string::npos) << saved;

    // Incremental IJ clears both flags.
    Model().ArcChosen(GCodeArcOption::IncrementalIJ);
    EXPECT_EQ(settings.ArcIJAbsolute, FlagOff);
    EXPECT_EQ(settings.ArcROutput, FlagOff);
}

TEST_F(GCodeDialogTest, TravelOptionsStartOffAndTheGlobalOrderNeedsTheShortOne) {
    // Two lines with the one at x 5 listed first, so finding the x 1 line first in the program
    // shows the global short-travel order took effect.
    objects = Objects({{Line(5, 0, 6, 0), Line(1, 0, 2, 0)}});
    EXPECT_FALSE(Model().View().ShortTravel);
    EXPECT_FALSE(Model().View().GlobalTravelEnabled);
    // While short travel is off the global box is disabled, and clicking it changes nothing.
    Model().GlobalTravelOrderClicked(true);
    EXPECT_EQ(settings.GlobalTravelOrder, FlagOff) << "disabled";

    Model().ShortTravelClicked(true);
    EXPECT_TRUE(Model().View().GlobalTravelEnabled);
    Model().GlobalTravelOrderClicked(true);
    EXPECT_EQ(settings.ShortTravel, FlagOn);
    EXPECT_EQ(settings.GlobalTravelOrder, FlagOn);
    EXPECT_TRUE(Model().View().GlobalTravelOrder);
    ui.Files.push_back(dir.File("short.nc"));
    ASSERT_TRUE(Ok());
    const std::string program = ReadBytes(dir.File("short.nc"));
    EXPECT_LT(program.find("X1.0Y"), program.find("X5.0Y")) << program;

    // Off again: the global choice is kept but cannot be changed.
    Model().ShortTravelClicked(false);
    EXPECT_TRUE(Model().View().GlobalTravelOrder);
    EXPECT_FALSE(Model().View().GlobalTravelEnabled);
    Model().GlobalTravelOrderClicked(false);
    EXPECT_EQ(settings.GlobalTravelOrder, FlagOn);
}

TEST_F(GCodeDialogTest, SettingsFileRoundTripAndFailedLoadsChangeNothing) {
    Model().NumberEdited(Box::ZRetract, "3.5");
    Model().AxisChosen(false);
    Model().CodeEdited(GCodeCodeBox::End, "M5");
    ui.Files.push_back(dir.File("round")); // typed without the ending: ".stg" is added
    Model().SaveSettingsFile();
    const GCodeSettings saved = settings;

    // Reset to defaults before the load, so every checked value must come from the file.
    settings = GCodeSettings{};
    Model().Refresh();
    ui.Files.push_back(dir.File("round.stg"));
    Model().LoadSettingsFile();
    EXPECT_EQ(settings.ZRetract, 3.5);
    EXPECT_EQ(settings.ThreeAxisOutput, FlagOff);
    // The end code typed as "M5" comes back as "M5\r\n" after the round trip.
    EXPECT_EQ(DecodeCaretM(settings.CuttingEndCode), "M5\r\n");
    EXPECT_EQ(settings.GHeader, saved.GHeader);
    EXPECT_EQ(Model().View().EndCode.Text, "M5\r\n");
    EXPECT_EQ(ui.Count("warn"), 0);

    // A missing file, one without a single setting, and one with a value out of range.
    const GCodeSettings loaded = settings;
    for (const std::string& path :
         {dir.File("missing.stg"), dir.Write("notes.stg", "shopping list\r\nmilk = 2\r\n"),
          dir.Write("huge.stg", "Decimal Places = 99999999\r\n")}) {
        ui.Calls.clear();
        ui.Files.push_back(path);
        Model().LoadSettingsFile();
        EXPECT_EQ(settings, loaded) << path;
        ASSERT_EQ(ui.Count("warn"), 1) << path;
        EXPECT_EQ(ui.Calls.back().Text.rfind("Error reading file!\r\n" + path + "\r\n", 0), 0u)
            << ui.Calls.back().Text;
    }

    // Cancelling either chooser is silent.
    ui.Calls.clear();
    // One cancelled answer for each chooser, load first, then save.
    ui.Files = {std::nullopt, std::nullopt};
    Model().LoadSettingsFile();
    Model().SaveSettingsFile();
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_EQ(settings, loaded);
}

TEST_F(GCodeDialogTest, FailedSettingsSaveSaysWhy) {
    // A regular file stands where the folder should be, so the write must fail.
    ui.Files.push_back(dir.Write("file", "x") + "/g.stg");
    Model().SaveSettingsFile();
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.Calls.back().Text.rfind("Error writing file!\r\n", 0), 0u);
}

TEST_F(GCodeDialogTest, OkAddsTheExtensionAndRemembersTheFolder) {
    // Stored without a dot; Ok adds ".tap" to a chosen name that has no extension.
    settings.NCFileExt = "tap";
    ui.Files.push_back(dir.File("part"));
    ASSERT_TRUE(Ok());
    const auto saveCalls = ui.CallsOf("save");
    ASSERT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(saveCalls[0].Title, "Save As G-Code");
    // The first chooser gets an empty start folder, since none is remembered yet.
    EXPECT_EQ(saveCalls[0].Text, "");
    EXPECT_TRUE(std::filesystem::exists(dir.File("part.tap")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("part")));
    EXPECT_EQ(folder, dir.Path() + "/");

    // The next chooser starts in that folder; an added extension that names an existing file is
    // asked about, and No keeps the dialog open with the file untouched.
    const std::string before = ReadBytes(dir.File("part.tap"));
    settings.GFooter = "(changed)\r\n";
    ui.Files.push_back(dir.File("part"));
    ui.Answers.push_back(Answer::No);
    EXPECT_FALSE(Ok());
    // The remembered folder, with its "/", is now passed to the chooser.
    EXPECT_EQ(ui.CallsOf("save").back().Text, dir.Path() + "/");
    EXPECT_EQ(ui.Count("ask"), 1);
    EXPECT_EQ(ReadBytes(dir.File("part.tap")), before);

    ui.Files.push_back(dir.File("part"));
    ui.Answers.push_back(Answer::Yes);
    EXPECT_TRUE(Ok());
    EXPECT_NE(ReadBytes(dir.File("part.tap")), before);

    // A name with an extension of its own is used as chosen.
    ui.Files.push_back(dir.File("part.gcode"));
    EXPECT_TRUE(Ok());
    EXPECT_TRUE(std::filesystem::exists(dir.File("part.gcode")));
}

TEST_F(GCodeDialogTest, FailedWritesSayWhyAndKeepTheOldFile) {
    const std::string readOnly = dir.Write("old.nc", "old program\r\n");
    // Read-only for everyone, so the write fails whoever runs the test.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    const std::string belowAFile = dir.Write("plain", "x") + "/p.nc";
    for (const std::string& path : {readOnly, belowAFile}) {
        ui.Calls.clear();
        ui.Files.push_back(path);
        EXPECT_FALSE(Ok()) << path;
        ASSERT_EQ(ui.Count("warn"), 1) << path;
        EXPECT_EQ(ui.Calls.back().Text.rfind("Error writing file!\r\n", 0), 0u);
        EXPECT_NE(ui.Calls.back().Text.find(path), std::string::npos) << ui.Calls.back().Text;
    }
    EXPECT_EQ(ReadBytes(readOnly), "old program\r\n");
    // A failed write leaves the pattern as it was, since it changes only after a program is
    // written.
    EXPECT_EQ(pattern, "#####0.0###") << "no program was written";

    // Cancelling the chooser keeps the dialog open without a word.
    ui.Calls.clear();
    ui.Files.push_back(std::nullopt);
    EXPECT_FALSE(Ok());
    EXPECT_EQ(ui.Count("warn"), 0);
}

TEST_F(GCodeDialogTest, OkWritesOnTheJobRunnerAndACancelledWriteChangesNothing) {
    const std::string old = dir.Write("old.nc", "old program\r\n");
    // The scripted runner now cancels each job it is given, so the write starts but never
    // finishes.
    ui.CancelJobs = true;
    ui.Files.push_back(old);
    EXPECT_FALSE(Ok());
    ASSERT_EQ(ui.Count("job"), 1);
    EXPECT_EQ(ui.CallsOf("job")[0].Title, "Writing G-code...");
    EXPECT_EQ(ui.Count("warn"), 0) << "a cancelled write says nothing";
    EXPECT_EQ(ReadBytes(old), "old program\r\n");
    EXPECT_EQ(pattern, "#####0.0###");
    // The folder holds only old.nc, so a cancelled write leaves no partial output next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left";

    ui.CancelJobs = false;
    ui.Files.push_back(old);
    // Two decimal places give the pattern "#####0.0#" once this write succeeds and replaces the
    // old file.
    settings.DecimalPlaces = 2;
    EXPECT_TRUE(Ok());
    EXPECT_EQ(ReadBytes(old).rfind("%\r\nG90\r\n", 0), 0u);
    EXPECT_EQ(pattern, "#####0.0#");
}

// Holds a job until the test runs it, as a worker thread would.
class HeldJobs final : public JobRunner {
public:
    // While a job is held a second one is refused at once with Cancelled; otherwise work and done
    // are kept until Finish.
    void Run(std::string, std::function<void(Progress&)> work,
             std::function<void(JobEnd)> done) override {
        if (work_) {
            done(JobEnd::Cancelled); // busy: a second job is refused
            return;
        }
        work_ = std::move(work);
        done_ = std::move(done);
    }
    // Must follow a Run that stored a job: work_ runs with a NoProgress object and is cleared
    // before done_, so the runner is free again when done_ runs.
    void Finish() {
        NoProgress progress;
        work_(progress);
        work_ = nullptr;
        done_(JobEnd::Finished);
    }

private:
    std::function<void(Progress&)> work_;
    std::function<void(JobEnd)> done_;
};

TEST_F(GCodeDialogTest, TheWriteUsesTheProjectAndSettingsAsTheyWereAtOk) {
    // Held jobs let the test act between Ok and the write.
    HeldJobs held;
    jobs = &held;
    bool written = false;
    ui.Files.push_back(dir.File("held.nc"));
    Model().Ok([&written] { written = true; });
    // Ok has returned while the job is held, so the model reports Writing and no file exists yet.
    EXPECT_TRUE(Model().Writing());
    EXPECT_FALSE(std::filesystem::exists(dir.File("held.nc")));

    // While it runs, Ok asks nothing, and edits of the live project and settings do not reach
    // the program being written.
    Model().Ok([] { ADD_FAILURE() << "a second write"; });
    EXPECT_EQ(ui.Count("save"), 1);
    objects = Objects({{Line(7, 7, 8, 8)}});
    Model().DecimalsChosen(1);
    settings.GFooter = "(edited)\r\n";

    // Running the job now writes what was captured at Ok: the first line at four decimals, not the
    // new objects, two decimals or edited footer.
    held.Finish();
    EXPECT_TRUE(written);
    EXPECT_FALSE(Model().Writing());
    const std::string program = ReadBytes(dir.File("held.nc"));
    EXPECT_NE(program.find("X1.2346Y1.0"), std::string::npos) << program;
    EXPECT_EQ(program.find("X7"), std::string::npos);
    EXPECT_EQ(program.find("(edited)"), std::string::npos);
    // The pattern matches the four decimals the job was written with, not the two chosen
    // afterwards.
    EXPECT_EQ(pattern, "#####0.0###") << "the pattern the program was written with";
    EXPECT_EQ(ui.Count("warn"), 0);
}

} // namespace
} // namespace vexo::test
