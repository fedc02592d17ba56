/*
 * Runs the program's --stats mode as a process and checks its printed figures. It covers the
 * lengths, counts and time of a plain project, how Short Travel and Global Travel Order shorten
 * the rapids, and the exit status of each refusal. With the record options (--data, --serial,
 * --sheet) it checks the totals and per-record figures against the programs --batch writes.
 * MeasureProgramFile reads those programs back through GCodeReader into a ToolpathMeter to get the
 * test's own figures, and Figure pulls a printed number out by its label.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text_file.h"
#include "core/output/gcode_reader.h"
#include "core/output/gcode_settings_file.h"
#include "core/output/toolpath_stats.h"

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::RunVexograph;
using test::TempDir;

// One object far from the origin and one near it: only the global order may cut the near one
// first.
const char* const ProjectText = "[Vexograph Project File]\r\n\r\n"
                                "[Text Object]\r\nFont = default.chr\r\nText = \"HELLO\"\r\n"
                                "Height = 1.0\r\nX Location = 50\r\nY Location = 50\r\n\r\n"
                                "[Text Object]\r\nFont = default.chr\r\nText = \"WORLD\"\r\n"
                                "Height = 1.0\r\n";

// The number after "Label: " on the output's line of that label.
double Figure(const std::string& out, const std::string& label) {
    // The ": " suffix keeps "Cut length" from matching the start of "Cut length per record"; the
    // first matching line wins.
    const std::size_t at = out.find(label + ": ");
    EXPECT_NE(at, std::string::npos) << label;
    // A missing label fails the EXPECT and returns -1, which also fails any check for a positive
    // figure. Parsing starts 2 characters past the label, just after ": ".
    return at == std::string::npos ? -1 : ParseNumber(out.substr(at + label.size() + 2));
}

// The three settings files differ only in their ordering keys: Short Travel may not lengthen the
// rapids, and Global Travel Order on top must shorten them for this project.
TEST(StatsCommand, PrintsTheFiguresAndShorterTravelWithTheOrderingKeys) {
    TempDir config;
    TempDir work;
    work.Write("a.vxp", ProjectText);
    // Enable Z Step = 0 keeps the cut to one pass, which the check for Passes equal to 1 relies
    // on.
    const std::string base = "[VEXOGRAPH G-CODE EXPORT SETTINGS]\r\nEnable Z Step = 0\r\n"
                             "Feedrate = 20\r\nZ Depth = -0.1\r\n";
    work.Write("plain.stg", base);
    work.Write("short.stg", base + "Short Travel = -1\r\n");
    work.Write("global.stg", base + "Short Travel = -1\r\nGlobal Travel Order = -1\r\n");

    const test::ProgramRun plain =
        RunVexograph({"--stats", "a.vxp", "plain.stg"}, config.Path(), work.Path());
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(plain.Err, "");
    for (const char* label :
         {"Cut length", "Rapid length", "Plunge length", "Pen-ups", "Passes", "Estimated time"}) {
        EXPECT_GT(Figure(plain.Out, label), 0) << label;
    }
    // The estimated time is printed in minutes.
    EXPECT_NE(plain.Out.find(" min\n"), std::string::npos);
    EXPECT_EQ(Figure(plain.Out, "Passes"), 1);

    const test::ProgramRun shortened =
        RunVexograph({"--stats", "a.vxp", "short.stg"}, config.Path(), work.Path());
    const test::ProgramRun global =
        RunVexograph({"--stats", "a.vxp", "global.stg"}, config.Path(), work.Path());
    ASSERT_EQ(shortened.Status, 0) << shortened.Err;
    ASSERT_EQ(global.Status, 0) << global.Err;
    // Reordering moves only the rapids, so the cut length stays exactly equal.
    EXPECT_EQ(Figure(shortened.Out, "Cut length"), Figure(plain.Out, "Cut length"));
    EXPECT_LE(Figure(shortened.Out, "Rapid length"), Figure(plain.Out, "Rapid length"));
    EXPECT_LT(Figure(global.Out, "Rapid length"), Figure(shortened.Out, "Rapid length"));
    // --stats measures without writing a program.
    EXPECT_FALSE(PathExists(work.File("a.nc")));
}

// Command-line misuse exits with 1: no project, an extra argument, a --batch-only option, or
// --serial with a single number. A missing file, or a settings file whose Feedrate is refused,
// exits with 2. Every case must print nothing on standard output and something on standard error.
TEST(StatsCommand, FaultsGiveTheStatusAndOneLine) {
    TempDir config;
    TempDir work;
    work.Write("a.vxp", ProjectText);
    work.Write("bad.stg", "[VEXOGRAPH G-CODE EXPORT SETTINGS]\r\nFeedrate = 0\r\n");
    struct Case {
        std::vector<std::string> Args;
        int Status;
    };
    const Case cases[] = {
        {{"--stats"}, 1},
        {{"--stats", "a.vxp", "bad.stg", "extra"}, 1},
        {{"--stats", "a.vxp", "--name", "{row}.nc"}, 1}, // names are --batch's alone
        {{"--stats", "a.vxp", "--serial", "1"}, 1},
        {{"--stats", "a.vxp", "--data", "missing.csv"}, 2},
        {{"--stats", "missing.vxp"}, 2},
        {{"--stats", "a.vxp", "bad.stg"}, 2},
    };
    for (const Case& c : cases) {
        const test::ProgramRun run = RunVexograph(c.Args, config.Path(), work.Path());
        // The last argument labels the case in a failure message.
        EXPECT_EQ(run.Status, c.Status) << c.Args.back();
        EXPECT_EQ(run.Out, "") << c.Args.back();
        EXPECT_NE(run.Err, "") << c.Args.back();
    }
}

// The figures of a written program, read back as a controller would run it.
ToolpathStats MeasureProgramFile(const std::string& path, const GCodeSettings& settings) {
    // The read modes come from the settings that wrote the program, so the reader interprets it
    // the same way. Each move goes to the meter, and Finish is called before the figures are
    // taken.
    ToolpathMeter meter;
    GCodeReader reader(GCodeReadModesFor(settings),
                       [&meter](const ToolpathMove& move) { meter.Add(move); });
    reader.Read(ReadFileBytes(path).value());
    reader.Finish();
    // A skipped line would leave moves out of the read-back figures, so the comparison requires
    // that none are skipped.
    EXPECT_EQ(reader.SkippedLines(), 0u) << path;
    return meter.Stats();
}

// With the record options --stats measures the programs --batch writes with the same options:
// its totals are the sums over the written programs, read back from their files, and its
// figures per record those totals over the records. The fields count as filled in, not as
// typed.
TEST(StatsCommand, BatchOptionsGiveTheTotalsOfTheWrittenProgramsAndPerRecord) {
    TempDir config;
    TempDir work;
    // The serial number is padded to three digits and the name comes from the data, so each
    // record's program engraves different text.
    work.Write("tags.vxp", "[Vexograph Project File]\r\n\r\n"
                           "[Text Object]\r\nFont = default.chr\r\nText = \"Tag {serial:03}\"\r\n"
                           "Height = 5\r\n\r\n"
                           "[Text Object]\r\nFont = default.chr\r\nText = \"{col:Name}\"\r\n"
                           "Height = 3\r\nY Location = -8\r\n");
    // Three records of very different lengths, so the per-record figures are averages over unlike
    // programs, not one program's figures.
    work.Write("names.csv", "Name\r\nAnn\r\nBartholomew Smith\r\nJo\r\n");
    // Z Depth -0.1 cut in Z Steps of 0.05 gives 0.1 / 0.05 = 2 passes, as the check of 3 * 2
    // passes expects.
    const std::string stg = work.Write("two.stg", "[VEXOGRAPH G-CODE EXPORT SETTINGS]\r\n"
                                                  "Enable Z Step = -1\r\nZ Step = 0.05\r\n"
                                                  "Z Depth = -0.1\r\nFeedrate = 20\r\n");
    // The same option list goes to --batch and to --stats, so both see the same records and the
    // same settings file.
    const std::vector<std::string> options = {"--data", "names.csv", "--serial",
                                              "7",      "3",         "two.stg"};
    std::vector<std::string> batch = {"--batch", "tags.vxp", "out"};
    batch.insert(batch.end(), options.begin(), options.end());
    ASSERT_EQ(RunVexograph(batch, config.Path(), work.Path()).Status, 0);
    std::vector<std::string> statsArgs = {"--stats", "tags.vxp"};
    statsArgs.insert(statsArgs.end(), options.begin(), options.end());
    const test::ProgramRun stats = RunVexograph(statsArgs, config.Path(), work.Path());
    ASSERT_EQ(stats.Status, 0) << stats.Err;
    EXPECT_EQ(stats.Err, "");

    // The test loads two.stg itself so that the written programs are read back with the settings
    // that produced them.
    GCodeSettings settings;
    ASSERT_TRUE(LoadGCodeSettingsFile(stg, settings).Ok());
    ToolpathStats sum;
    for (const char* name : {"out/1.nc", "out/2.nc", "out/3.nc"}) {
        sum.Add(MeasureProgramFile(work.File(name), settings));
    }
    // Records and Programs are both 3: without --sheet, each record is its own program.
    EXPECT_EQ(Figure(stats.Out, "Records"), 3);
    EXPECT_EQ(Figure(stats.Out, "Programs"), 3);
    EXPECT_NEAR(Figure(stats.Out, "Cut length"), sum.CutLength, 0.0005);
    EXPECT_NEAR(Figure(stats.Out, "Rapid length"), sum.RapidLength, 0.0005);
    EXPECT_NEAR(Figure(stats.Out, "Plunge length"), sum.PlungeLength, 0.0005);
    EXPECT_EQ(Figure(stats.Out, "Pen-ups"), static_cast<double>(sum.PenUps));
    EXPECT_EQ(Figure(stats.Out, "Passes"), 3 * 2); // two passes in each of three programs
    EXPECT_NEAR(Figure(stats.Out, "Estimated time"), sum.Minutes, 0.05);
    // Per-record figures are the totals divided by the 3 records.
    EXPECT_NEAR(Figure(stats.Out, "Cut length per record"), sum.CutLength / 3, 0.0005);
    EXPECT_NEAR(Figure(stats.Out, "Pen-ups per record"), static_cast<double>(sum.PenUps) / 3, 0.05);
    EXPECT_NEAR(Figure(stats.Out, "Estimated time per record"), sum.Minutes / 3, 0.005);

    // Without the options the fields are measured as typed: a different, literal program.
    const test::ProgramRun typed =
        RunVexograph({"--stats", "tags.vxp", "two.stg"}, config.Path(), work.Path());
    ASSERT_EQ(typed.Status, 0) << typed.Err;
    // Without the record options no Records line is printed.
    EXPECT_EQ(typed.Out.find("Records:"), std::string::npos);
    // Measured as typed, "{col:Name}" and "Tag {serial:03}" are engraved literally, so the cut
    // length differs from the mean per record.
    EXPECT_NE(Figure(typed.Out, "Cut length"), Figure(stats.Out, "Cut length per record"));
}

// A sheet is one program: its figures, and per record the share of each record.
TEST(StatsCommand, SheetIsOneProgramOverItsRecords) {
    TempDir config;
    TempDir work;
    work.Write("tag.vxp", "[Vexograph Project File]\r\n\r\n"
                          "[Text Object]\r\nFont = default.chr\r\nText = \"{serial}\"\r\n");
    // With --sheet, the four serial numbers go into the single program out/sheet.nc.
    const test::ProgramRun batch = RunVexograph(
        {"--batch", "tag.vxp", "out", "--serial", "1", "4", "--sheet", "2", "2", "20", "20"},
        config.Path(), work.Path());
    ASSERT_EQ(batch.Status, 0) << batch.Err;
    const test::ProgramRun stats = RunVexograph(
        {"--stats", "tag.vxp", "--serial", "1", "4", "--sheet", "2", "2", "20", "20", "--progress"},
        config.Path(), work.Path());
    ASSERT_EQ(stats.Status, 0) << stats.Err;
    // --progress is passed, yet standard error must stay empty.
    EXPECT_EQ(stats.Err, ""); // a run of less than a second shows no progress
    EXPECT_EQ(Figure(stats.Out, "Records"), 4);
    EXPECT_EQ(Figure(stats.Out, "Programs"), 1);
    GCodeSettings stored; // the defaults, as a fresh settings store has them
    // Neither run is given a settings file and the configuration folder is fresh, so the sheet is
    // read back with default settings.
    const ToolpathStats sheet = MeasureProgramFile(work.File("out/sheet.nc"), stored);
    EXPECT_NEAR(Figure(stats.Out, "Cut length"), sheet.CutLength, 0.0005);
    // Per record is the sheet's rapid length divided by its 4 records.
    EXPECT_NEAR(Figure(stats.Out, "Rapid length per record"), sheet.RapidLength / 4, 0.0005);
}

} // namespace
} // namespace vexo
