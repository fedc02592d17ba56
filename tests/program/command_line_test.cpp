/*
 * Runs the vexograph executable through its command-line modes and checks the exit status, the
 * standard error text and the files each run leaves in a temporary work folder. Each test builds a
 * Workspace holding a one-object project, a settings file and a separate configuration folder.
 * That folder's stored Z Retract of 5 differs from the settings file's 1.5, so the first line of a
 * program, "G00Z5.0" or "G00Z1.5", shows which settings a run used. Parameterised Conversion and
 * Failure cases cover the argument forms of -QUIETCONVERT and the ways a run is refused. The
 * remaining tests cover machine profiles, framing, DXF export, --stats, --help and --version.
 */
#include "core/cli/command_line.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "platform/qt_settings_store.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::RunVexograph;
using test::TempDir;

// The smallest project the conversions need: one text object "AB", height 1.0, in default.chr.
const char* const ProjectText = "[Vexograph Project File]\r\n\r\n[Text Object]\r\n"
                                "Font = default.chr\r\nText = \"AB\"\r\nHeight = 1.0\r\n";

// A working folder with a project, a settings file and a settings store of its own, in which the
// stored G-code options differ from the settings file's, so the output shows which were used.
struct Workspace {
    TempDir Work;
    TempDir Config;

    Workspace() {
        Work.Write("a.vxp", ProjectText);
        Work.Write("b.stg", "[VEXOGRAPH G-CODE EXPORT SETTINGS]\r\nZ Retract = 1.5\r\n"
                            "Feedrate = 30\r\n");
        // The store's file is written at the configuration folder's "Vexograph/Vexograph v2.ini",
        // the file the runs are expected to take their stored settings from.
        QtSettingsStore store(JoinPath(Config.Path(), "Vexograph/Vexograph v2.ini"));
        store.Write("G Code Settings", "Z Retract", "5.00000");
        store.Write("G Code Settings", "Enable Z Step", "0");
        EXPECT_TRUE(store.Sync());
    }
    // Relative paths in args resolve inside Work, since it is passed as the run's working folder.
    test::ProgramRun Run(const std::vector<std::string>& args) const {
        return RunVexograph(args, Config.Path(), Work.Path());
    }
    std::string Read(const std::string& name) const { return ReadBytes(Work.File(name)); }
    bool Exists(const std::string& name) const { return PathExists(Work.File(name)); }
};

// One accepted argument form: Output is the program's path relative to Work, and FirstLine is the
// line expected to open it.
struct ConvertCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Output;
    const char* FirstLine; // "G00Z5.0": the stored settings; "G00Z1.5": those of b.stg
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) {
    *os << c.Name;
}

class Conversion : public testing::TestWithParam<ConvertCase> {};

TEST_P(Conversion, WritesTheProgramWithTheRightSettings) {
    Workspace w;
    // Sign.VXP is written in every case, though only PathKeepsItsCase uses it: a folder name with
    // a blank and an upper-case extension.
    w.Work.Write("Job Folder/Sign.VXP", ProjectText);
    const test::ProgramRun run = w.Run(GetParam().Args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::string program = w.Read(GetParam().Output);
    // The program is cut at its first CR LF. If there is none, the whole program is compared, so
    // the check still fails.
    EXPECT_EQ(program.substr(0, program.find("\r\n")), GetParam().FirstLine) << program;
    // The project's text was laid out in the default font and cut.
    EXPECT_NE(program.find("\r\nG01Z"), std::string::npos) << program;
}

// These cases cover several forms. Without an output path, the project's extension is replaced by
// ".nc". A settings file may be the second argument or the third, after an output. An empty second
// argument counts as no output. The switch is matched regardless of case.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Conversion,
    testing::Values(
        ConvertCase{"ProjectOnly", {"-QUIETCONVERT", "a.vxp"}, "a.nc", "G00Z5.0"},
        ConvertCase{"SettingsSecond", {"-QUIETCONVERT", "a.vxp", "b.stg"}, "a.nc", "G00Z1.5"},
        ConvertCase{"OutputAndSettings",
                    {"-QUIETCONVERT", "a.vxp", "out.tap", "b.stg"},
                    "out.tap",
                    "G00Z1.5"},
        ConvertCase{
            "EmptySecondThenSettings", {"-QUIETCONVERT", "a.vxp", "", "b.stg"}, "a.nc", "G00Z1.5"},
        ConvertCase{"LowerCaseSwitch", {"-quietconvert", "a.vxp"}, "a.nc", "G00Z5.0"},
        // Paths are used as given: case and blanks kept, only the extension replaced.
        ConvertCase{"PathKeepsItsCase",
                    {"-QuietConvert", "Job Folder/Sign.VXP"},
                    "Job Folder/Sign.nc",
                    "G00Z5.0"}),
    [](const auto& param) { return std::string(param.param.Name); });

// One refused command line. Named must appear in the message, and NotWritten must not exist after
// the run.
struct FailureCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* FileName; // written into the work folder first, unless null
    const char* FileText;
    int Status;
    const char* Named;      // the file the message names
    const char* NotWritten; // output that must not exist afterwards
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.Name;
}

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, GivesOneLineTheExitStatusAndNoOutput) {
    Workspace w;
    if (GetParam().FileName != nullptr) {
        w.Work.Write(GetParam().FileName, GetParam().FileText);
    }
    const test::ProgramRun run = w.Run(GetParam().Args);
    EXPECT_EQ(run.Status, GetParam().Status) << run.Err;
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err; // exactly one line
    EXPECT_NE(run.Err.find(GetParam().Named), std::string::npos) << run.Err;
    // Checks that a refused run created no output, even one it would have named differently from
    // the project.
    EXPECT_FALSE(w.Exists(GetParam().NotWritten));
}

// The statuses match the help text tested below: 1 for a usage error, 2 for an input error and 3
// for an output error.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Failure,
    testing::Values(
        FailureCase{"NoProject", {"-QUIETCONVERT"}, nullptr, nullptr, 1, "project", "a.nc"},
        FailureCase{
            "UnknownSwitch", {"-CONVERT", "a.vxp"}, nullptr, nullptr, 1, "-CONVERT", "a.nc"},
        // One existing project file opens the editor; a missing one is no command line either.
        FailureCase{"PathWithoutSwitch", {"b.vxp"}, nullptr, nullptr, 1, "b.vxp", "a.nc"},
        FailureCase{"ExtraArgument",
                    {"-QUIETCONVERT", "a.vxp", "o.nc", "b.stg", "x"},
                    nullptr,
                    nullptr,
                    1,
                    "x",
                    "o.nc"},
        FailureCase{"ExtraAfterSettingsSecond",
                    {"-QUIETCONVERT", "a.vxp", "b.stg", "o.nc"},
                    nullptr,
                    nullptr,
                    1,
                    "o.nc",
                    "a.nc"},
        FailureCase{"OutputIsTheProject",
                    {"-QUIETCONVERT", "a.vxp", "./a.vxp"},
                    nullptr,
                    nullptr,
                    1,
                    "a.vxp",
                    "a.nc"},
        FailureCase{"MissingProject",
                    {"-QUIETCONVERT", "gone.vxp"},
                    nullptr,
                    nullptr,
                    2,
                    "gone.vxp",
                    "gone.nc"},
        FailureCase{"ForeignProject",
                    {"-QUIETCONVERT", "c.vxp"},
                    "c.vxp",
                    "[Some Other File]\r\n[Text Object]\r\nText = \"x\"\r\n",
                    2,
                    "c.vxp",
                    "c.nc"},
        FailureCase{"ProjectFailingPartWay",
                    {"-QUIETCONVERT", "c.vxp"},
                    "c.vxp",
                    "[Vexograph Project File]\r\n[Text Object]\r\nText = \"x\"\r\n"
                    "[Text Object]\r\nMirror = 1e30\r\n",
                    2,
                    "c.vxp",
                    "c.nc"},
        FailureCase{"MissingSettings",
                    {"-QUIETCONVERT", "a.vxp", "gone.stg"},
                    nullptr,
                    nullptr,
                    2,
                    "gone.stg",
                    "a.nc"},
        FailureCase{"UnreadableSettings",
                    {"-QUIETCONVERT", "a.vxp", "c.stg"},
                    "c.stg",
                    "Decimal Places = 99999\r\n",
                    2,
                    "c.stg",
                    "a.nc"},
        FailureCase{"NotASettingsFile",
                    {"-QUIETCONVERT", "a.vxp", "c.stg"},
                    "c.stg",
                    "just some text\r\n",
                    2,
                    "c.stg",
                    "a.nc"},
        // Would loop for ever in the generator: refused with the validation message.
        FailureCase{"ZeroStepWithPasses",
                    {"-QUIETCONVERT", "a.vxp", "c.stg"},
                    "c.stg",
                    "Enable Z Step = -1\r\nZ Step = 0\r\n",
                    2,
                    "Z Step value must be greater than zero",
                    "a.nc"},
        FailureCase{"UnknownMachineProfile",
                    {"-QUIETCONVERT", "a.vxp", "--profile", "Mach3"},
                    nullptr,
                    nullptr,
                    1,
                    "unknown machine profile \"Mach3\"",
                    "a.nc"},
        FailureCase{"ProfileWithoutName",
                    {"-QUIETCONVERT", "a.vxp", "--profile"},
                    nullptr,
                    nullptr,
                    1,
                    "\"GRBL laser\"",
                    "a.nc"},
        // A header GRBL would refuse is refused before anything is written, naming the line.
        FailureCase{"HeaderGrblWouldRefuse",
                    {"-QUIETCONVERT", "a.vxp", "c.stg", "--profile", "grbl"},
                    "c.stg",
                    "G Code Header = %^MG21^M\r\n",
                    2,
                    "The G-Code Header cannot run on GRBL: line 1, \"%\". GRBL has no",
                    "a.nc"},
        FailureCase{"NothingToFrame",
                    {"-QUIETCONVERT", "e.vxp", "--frame"},
                    "e.vxp",
                    "[Vexograph Project File]\r\n",
                    2,
                    "nothing to frame",
                    "e-frame.nc"},
        FailureCase{"OutputFolderMissing",
                    {"-QUIETCONVERT", "a.vxp", "no/such/folder/o.nc"},
                    nullptr,
                    nullptr,
                    3,
                    "no/such/folder/o.nc",
                    "no/such/folder/o.nc"},
        FailureCase{"ExportWithoutOutput",
                    {"--export-dxf", "a.vxp"},
                    nullptr,
                    nullptr,
                    1,
                    "--export-dxf",
                    "a.dxf"},
        FailureCase{"ExportMissingProject",
                    {"--export-dxf", "gone.vxp", "o.dxf"},
                    nullptr,
                    nullptr,
                    2,
                    "gone.vxp",
                    "o.dxf"}),
    [](const auto& param) { return std::string(param.param.Name); });

// c.stg is refused with status 2. a.nc must still hold its earlier bytes, so a failed conversion
// leaves the existing program neither replaced nor truncated.
TEST(CommandLine, AFailedConversionLeavesAPreviousProgramAsItWas) {
    Workspace w;
    w.Work.Write("a.nc", "previous program");
    w.Work.Write("c.stg", "Three Axis Output = -1\r\nZ Depth = 5\r\n");
    EXPECT_EQ(w.Run({"-QUIETCONVERT", "a.vxp", "c.stg"}).Status, 2);
    EXPECT_EQ(w.Read("a.nc"), "previous program");
}

// The laser run, profile taken from the settings file, must start with the spindle command
// M4S1000.0, hold no Z anywhere and end with M5.
TEST(CommandLine, ProfileOptionWritesForTheMachineAndOverridesTheSettingsFile) {
    Workspace w;
    w.Work.Write("laser.stg", "Machine Profile = GRBL laser\r\nLaser Passes = 2\r\n"
                              "Three Axis Output = -1\r\nFeedrate = 600\r\n");
    ASSERT_EQ(w.Run({"-QUIETCONVERT", "a.vxp", "laser.stg"}).Status, 0);
    const std::string laser = w.Read("a.nc");
    EXPECT_EQ(laser.rfind("G17G90\r\nM4S1000.0\r\nG00X", 0), 0u) << laser;
    EXPECT_EQ(laser.find('Z'), std::string::npos);
    EXPECT_EQ(laser.substr(laser.size() - 4), "M5\r\n");

    // "--PROFILE grbl" shows that the option is matched regardless of case and wins over the
    // settings file's Machine Profile: the router output now carries a Z move.
    ASSERT_EQ(w.Run({"-QUIETCONVERT", "a.vxp", "out.nc", "laser.stg", "--PROFILE", "grbl"}).Status,
              0);
    EXPECT_EQ(w.Read("out.nc").rfind("G17G90\r\nG00Z1.0\r\n", 0), 0u) << w.Read("out.nc");

    // --stats reports Laser Passes as 2 under the laser profile. With "--profile LinuxCNC" the
    // same file reports 1 pass, so the passes setting applies only to the laser.
    const test::ProgramRun stats = w.Run({"--stats", "a.vxp", "laser.stg"});
    EXPECT_EQ(stats.Status, 0) << stats.Err;
    EXPECT_NE(stats.Out.find("Passes: 2\n"), std::string::npos) << stats.Out;
    EXPECT_NE(stats.Out.find("Plunge length: 0.000\n"), std::string::npos) << stats.Out;
    const test::ProgramRun routerStats =
        w.Run({"--stats", "a.vxp", "laser.stg", "--profile", "LinuxCNC"});
    EXPECT_NE(routerStats.Out.find("Passes: 1\n"), std::string::npos) << routerStats.Out;

    // --profile is accepted by --batch too. tags/2.nc, the second serial's file, gets the GRBL
    // header.
    const test::ProgramRun batch =
        w.Run({"--batch", "a.vxp", "tags", "--serial", "1", "2", "--profile", "GRBL"});
    EXPECT_EQ(batch.Status, 0) << batch.Err;
    EXPECT_EQ(w.Read("tags/2.nc").rfind("G17G90\r\n", 0), 0u) << w.Read("tags/2.nc");
}

// --frame writes only a-frame.nc and no a.nc.
TEST(CommandLine, FrameWritesTheRectangleBesideTheJobsProgram) {
    Workspace w;
    w.Work.Write("laser.stg", "Machine Profile = GRBL laser\r\nFrame Power = 10\r\n"
                              "Feedrate = 600\r\nDecimal Places = 2\r\n");
    const test::ProgramRun run = w.Run({"-QUIETCONVERT", "a.vxp", "laser.stg", "--frame"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_FALSE(w.Exists("a.nc"));
    const std::string frame = w.Read("a-frame.nc");
    // Traced at the frame power, the laser off again at the end; four sides and back.
    EXPECT_EQ(frame.rfind("G17G90\r\nM4S10.0\r\nG00X", 0), 0u) << frame;
    EXPECT_NE(frame.find("\r\nG01X"), std::string::npos) << frame;
    EXPECT_EQ(frame.substr(frame.size() - 4), "M5\r\n");
    // There are eight lines: the header, the power line, the rapid to the start, four cut sides
    // and M5.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), '\n'), 8) << frame;
}

TEST(CommandLine, ExportsTheDXFDrawing) {
    Workspace w;
    const test::ProgramRun run = w.Run({"--EXPORT-DXF", "a.vxp", "a.dxf"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string dxf = w.Read("a.dxf");
    EXPECT_EQ(dxf.rfind("0\r\nSECTION\r\n2\r\nTABLES\r\n", 0), 0u);
    // " 0\r\nEOF\r\n\r\n" is 11 bytes long, so the check matches the end of the file exactly.
    EXPECT_EQ(dxf.substr(dxf.size() - 11), " 0\r\nEOF\r\n\r\n");
}

// --help must name both conversion modes and each exit status from 0 to 3. --version prints the
// title line alone.
TEST(CommandLine, HelpNamesEveryModeAndExitStatusAndVersionPrintsTheTitle) {
    Workspace w;
    const test::ProgramRun help = w.Run({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const char* text : {"-QUIETCONVERT PROJECT.vxp [OUTPUT] [SETTINGS.stg]",
                             "--export-dxf PROJECT.vxp OUTPUT.dxf", "  0  success",
                             "  1  usage error", "  2  input error", "  3  output error"}) {
        EXPECT_NE(help.Out.find(text), std::string::npos) << text;
    }
    const test::ProgramRun version = w.Run({"--version"});
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "Vexograph v2.61\n");
}

} // namespace
} // namespace vexo
