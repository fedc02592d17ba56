// The Batch dialog's model: what its boxes accept, the preview of the first record, and a run that
// writes exactly what --batch writes for the same project and settings, or nothing at all.
#include "core/dialogs/batch_dialog_model.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cli/command_line.h"
#include "core/common/paths.h"
#include "core/document/project_file.h"
#include "core/fonts/font_library.h"
#include "support/scripted_pickers.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::TempDir;

// Texts in file form ("^M" for CR LF): a serial number, a two-line text from the data and a
// plain object whose braces are escaped, with a euro sign that the default font lacks.
const std::string ProjectText =
    "[Vexograph Project File]\r\n\r\n"
    "[Text Object]\r\nFont = default.chr\r\nText = \"Plate {serial:04}\"\r\nHeight = 2.5\r\n"
    "[Text Object]\r\nFont = default.chr\r\nText = \"{col:Name}^M{col:Address}\"\r\n"
    "Y Location = -5\r\n"
    "[Text Object]\r\nFont = default.chr\r\nText = \"{{fixed}} \x80\"\r\nX Location = 30\r\n";

AppSettings ShippedFonts() {
    AppSettings settings;
    settings.AppTitle = "Vexograph";
    settings.ProgramFolder = test::BuildProgramFolder();
    settings.FontFolders = {settings.ProgramFolder, settings.ProgramFolder + "/Fonts"};
    settings.FontFiles = ScanFonts(settings.FontFolders);
    SortFontFiles(settings.FontFiles);
    settings.GCode.Feedrate = 30; // not the default, so both runs must take these settings
    settings.GCode.ZRetract = 1.5;
    return settings;
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (PathExists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class BatchDialogTest : public ::testing::Test {
protected:
    BatchDialogTest() {
        projectPath = work.Write("a.vxp", ProjectText);
        dataPath = work.Write("plates.csv", ReadBytes(test::DataFile("batch/plates.csv")));
        NullMessageSink quiet;
        Result<Project> read =
            ReadProjectFile(projectPath, {settings.FontFiles, settings.ProgramFolder, quiet});
        EXPECT_TRUE(read.Ok()) << read.Error().Description();
        if (read) {
            objects = read.Value().TextObjects;
        }
        original = objects;
    }

    BatchDialogModel Model() {
        return BatchDialogModel(
            {objects, projectPath, settings.GCode, ui, pickers, ui, settings.AppTitle, store});
    }

    // --batch in this process, as the command line runs it.
    int CommandLine(std::vector<std::string> args) {
        StrokeFont font;
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        CommandLineEnvironment env{settings, font, out, err};
        args.insert(args.begin(), "--batch");
        const std::optional<int> status = RunCommandLine(args, env);
        std::fclose(out);
        std::fclose(err);
        return status.value_or(-1);
    }

    TempDir work;
    AppSettings settings = ShippedFonts();
    std::string projectPath;
    std::string dataPath;
    std::vector<TextObject> objects;
    std::vector<TextObject> original;
    test::ScriptedUi ui;
    test::ScriptedPickers pickers;
    MemorySettingsStore store;
};

TEST_F(BatchDialogTest, WritesTheSameBytesAsTheCommandLineAndSaysWhatItWrote) {
    for (const bool sheet : {false, true}) {
        const std::string cliFolder = work.File(sheet ? "cli-sheet" : "cli");
        const std::string editorFolder = work.File(sheet ? "editor-sheet" : "editor");
        std::vector<std::string> args = {projectPath, cliFolder, "--data", dataPath,
                                         "--serial",  "7",       "3",      "5"};
        if (sheet) {
            args.insert(args.end(), {"--sheet", "2", "2", "40", "-20.5"});
        }
        ASSERT_EQ(CommandLine(args), 0);

        BatchDialogModel model = Model();
        model.SetBox(BatchBox::DataFile, dataPath);
        model.SetSerial(true);
        model.SetBox(BatchBox::SerialStart, "7");
        model.SetBox(BatchBox::SerialCount, "3");
        model.SetBox(BatchBox::SerialStep, "5");
        pickers.Folders.push_back(editorFolder);
        ASSERT_TRUE(model.BrowseOutputFolder());
        if (sheet) {
            model.SetSheet(true);
            model.SetBox(BatchBox::Columns, "2");
            model.SetBox(BatchBox::Rows, "2");
            model.SetBox(BatchBox::DX, "40");
            model.SetBox(BatchBox::DY, "-20.5");
        }
        BatchRunEnd end;
        ASSERT_TRUE(model.Run([&](const BatchRunEnd& e) { end = e; }).Ok());
        EXPECT_TRUE(end.Written);
        EXPECT_FALSE(end.Fault);

        const std::vector<std::string> names = FilesIn(editorFolder);
        const std::vector<std::string> expected =
            sheet ? std::vector<std::string>{"sheet.nc"}
                  : std::vector<std::string>{"1.nc", "2.nc", "3.nc"};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(FilesIn(cliFolder), names);
        for (const std::string& name : names) {
            EXPECT_EQ(ReadBytes(JoinPath(editorFolder, name)), ReadBytes(JoinPath(cliFolder, name)))
                << name;
        }
        // Every record has the euro sign, which the default font lacks, so the message names it
        // too ("Zürich" in the data is drawn).
        EXPECT_EQ(
            end.Message,
            (sheet ? "Wrote 1 G-code program with 3 records: " + JoinPath(editorFolder, "sheet.nc")
                   : "Wrote 3 G-code programs in " + editorFolder) +
                "\r\n3 characters are not in the font DEFAULT.CHR and left blank: "
                "\"\x80\" (3)");
    }
    EXPECT_EQ(objects, original);
}

struct RefusedCase {
    const char* Name;
    const char* Text;    // the first object's text
    const char* Pattern; // the name pattern
    const char* Count;   // serial count
    const char* Says;    // part of the message shown
    bool Started;        // whether a job was started
};

class BatchDialogRefusal : public BatchDialogTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

// A refused value or a faulty record shows one message and writes nothing, not even the folder.
TEST_P(BatchDialogRefusal, ShowsWhyAndWritesNothing) {
    const RefusedCase& c = GetParam();
    objects.resize(1); // no data file: the column field of the second object would fail first
    objects[0].Text = c.Text;
    BatchDialogModel model = Model();
    model.SetSerial(true);
    model.SetBox(BatchBox::SerialCount, c.Count);
    model.SetBox(BatchBox::NamePattern, c.Pattern);
    const std::string folder = work.File("out");
    model.SetBox(BatchBox::OutputFolder, folder);
    BatchRunEnd end;
    const Status started = model.Run([&](const BatchRunEnd& e) { end = e; });
    EXPECT_EQ(started.Ok(), c.Started);
    EXPECT_EQ(end.Fault, c.Started);
    EXPECT_FALSE(end.Written);
    const std::string& says = c.Started ? end.Message : started.Description();
    EXPECT_NE(says.find(c.Says), std::string::npos) << says;
    EXPECT_EQ(ui.Count("job"), c.Started ? 1 : 0);
    EXPECT_FALSE(PathExists(folder));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchDialogRefusal,
    ::testing::Values(
        RefusedCase{"CountOfNone", "A", "{row}.nc", "0", "The count must be", false},
        RefusedCase{"CountNotANumber", "A", "{row}.nc", "3x", "The count must be", false},
        RefusedCase{"UnknownField", "{serial} {nope}", "{row}.nc", "2",
                    "a.vxp: row 1, text object 1: ", true},
        RefusedCase{"NameLeavesTheFolder", "A", "../{row}.nc", "2", "out: row 1", true},
        RefusedCase{"NamesClash", "A", "same.nc", "2", "row 2: the file name", true}),
    [](const ::testing::TestParamInfo<RefusedCase>& row) { return row.param.Name; });

TEST_F(BatchDialogTest, BoxesRefuseWhatTheCommandLineRefuses) {
    const struct {
        BatchBox Box;
        const char* Text;
        bool Accepted;
    } cases[] = {
        {BatchBox::SerialStart, "-12", true},
        {BatchBox::SerialStart, "1.5", false},
        {BatchBox::SerialStep, "+3", true},
        {BatchBox::SerialCount, "100000", true},
        {BatchBox::SerialCount, "100001", false},
        {BatchBox::Columns, "10000", true},
        {BatchBox::Rows, "0", false},
        {BatchBox::DX, "-12.5", true},
        {BatchBox::DY, "1e3", false},
        {BatchBox::DX, "1.2.3", false},
        {BatchBox::OutputFolder, "  ", false},
    };
    for (const auto& c : cases) {
        BatchChoices choices;
        choices.Serial = true;
        choices.Sheet = true;
        choices.Boxes[static_cast<std::size_t>(BatchBox::OutputFolder)] = "out";
        choices.Boxes[static_cast<std::size_t>(c.Box)] = c.Text;
        EXPECT_EQ(ReadBatchChoices(choices).Ok(), c.Accepted) << c.Text;
    }
    // The name pattern follows the layout while it is a default, and stays once typed.
    BatchDialogModel model = Model();
    EXPECT_EQ(model.Choices().Box(BatchBox::NamePattern), "{row}.nc");
    model.SetSheet(true);
    EXPECT_EQ(model.Choices().Box(BatchBox::NamePattern), "sheet.nc");
    model.SetBox(BatchBox::NamePattern, "plates.nc");
    model.SetSheet(false);
    EXPECT_EQ(model.Choices().Box(BatchBox::NamePattern), "plates.nc");
}

TEST_F(BatchDialogTest, TheChoicesAreRememberedForTheNextDialog) {
    EXPECT_EQ(Model().Choices().Boxes, BatchChoices{}.Boxes) << "nothing stored: the defaults";
    BatchDialogModel model = Model();
    model.SetBox(BatchBox::DataFile, dataPath);
    model.SetSerial(true);
    model.SetBox(BatchBox::SerialStart, "-7");
    model.SetSheet(true);
    model.SetBox(BatchBox::DX, "12.5");
    model.SetBox(BatchBox::NamePattern, "plate {serial:03}.nc");
    model.Remember();
    EXPECT_EQ(store.Read("Batch", "Serial Numbers", ""), "-1");
    EXPECT_EQ(store.Read("Batch", "File Name Pattern", ""), "plate {serial:03}.nc");

    const BatchDialogModel again = Model();
    EXPECT_EQ(again.Choices().Boxes, model.Choices().Boxes);
    EXPECT_TRUE(again.Choices().Serial);
    EXPECT_TRUE(again.Choices().Sheet);

    // A run remembers what it ran with, even when it is refused.
    BatchDialogModel refused = Model();
    refused.SetSerial(false);
    EXPECT_FALSE(refused.Run({}).Ok()) << "no output folder";
    EXPECT_FALSE(Model().Choices().Serial);
}

TEST_F(BatchDialogTest, CancelWritesNothingAndSaysSo) {
    BatchDialogModel model = Model();
    model.SetBox(BatchBox::OutputFolder, work.File("out"));
    ui.CancelJobs = true;
    BatchRunEnd end{true, true, {}};
    ASSERT_TRUE(model.Run([&](const BatchRunEnd& e) { end = e; }).Ok());
    EXPECT_FALSE(end.Written);
    EXPECT_FALSE(end.Fault);
    EXPECT_FALSE(PathExists(work.File("out")));
    EXPECT_EQ(end.Message, "The batch was cancelled; no program was written.");
}

TEST_F(BatchDialogTest, PreviewIsTheFirstRecordLaidOutAndTheProjectStaysAsTyped) {
    objects[0].Selected = FlagOn;
    original = objects;
    BatchDialogModel model = Model();
    model.SetBox(BatchBox::DataFile, dataPath);
    model.SetSerial(true);
    model.SetBox(BatchBox::SerialStart, "42");
    const Result<std::vector<TextObject>> shown = model.Preview();
    ASSERT_TRUE(shown.Ok()) << shown.Error().Description();
    ASSERT_EQ(shown.Value().size(), 3u);
    EXPECT_EQ(shown.Value()[0].Text, "Plate 0042");
    EXPECT_EQ(shown.Value()[1].Text, "Smith, Jane\r\n12 High St\r\nFlat 3");
    EXPECT_EQ(shown.Value()[2].Text, "{fixed} \x80");
    for (const TextObject& text : shown.Value()) {
        EXPECT_FALSE(text.Elements.empty());
        EXPECT_EQ(text.Selected, FlagOff);
    }
    EXPECT_EQ(objects, original);

    model.SetBox(BatchBox::DataFile, work.File("none.csv"));
    const Result<std::vector<TextObject>> missing = model.Preview();
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().Description().rfind(work.File("none.csv"), 0), 0u)
        << missing.Error().Description();
}

} // namespace
} // namespace vexo
