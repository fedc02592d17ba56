// The G-code settings without a display: --settings prints and writes them, --set changes them
// for one conversion, and bad keys or values are refused with one line naming what is allowed.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "core/output/gcode_settings_help.h"
#include "core/output/gcode_settings_keys.h"
#include "platform/qt_settings_store.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::RunVexograph;
using test::TempDir;

// The project most tests here convert: one text object "AB" in the default font at height 1.0,
// with CRLF line ends throughout.
const char* const ProjectText = "[Vexograph Project File]\r\n\r\n[Text Object]\r\n"
                                "Font = default.chr\r\nText = \"AB\"\r\nHeight = 1.0\r\n";

// A project, and a settings store whose feed rate differs from every default.
struct Shop {
    // The working folder each run starts in, so relative names such as "a.vxp" and "shop.stg"
    // resolve here.
    TempDir Work;
    // Passed to every run as the configuration folder; the constructor writes the settings store
    // into it before any run.
    TempDir Config;

    // Each test builds its own Shop, so every run starts from a stored Feedrate of 40 and Enable Z
    // Step 0, and no test sees another's files.
    Shop() {
        Work.Write("a.vxp", ProjectText);
        // The store lives at "Vexograph/Vexograph v2.ini" under Config; RunVexograph gets the same
        // Config.Path(), and --settings later prints "Feedrate = 40", which shows the program
        // reads this file.
        QtSettingsStore store(JoinPath(Config.Path(), "Vexograph/Vexograph v2.ini"));
        store.Write("G Code Settings", "Feedrate", "40.00000");
        store.Write("G Code Settings", "Enable Z Step", "0");
        // Sync's result is checked here so that a store that was not written fails at this point
        // and not as a puzzling mismatch in a later run.
        EXPECT_TRUE(store.Sync());
    }
    // Every run shares this shop's configuration and working folders.
    test::ProgramRun Run(const std::vector<std::string>& args) const {
        return RunVexograph(args, Config.Path(), Work.Path());
    }
    // Raw bytes, so line ends and trailing characters are compared exactly.
    std::string Read(const std::string& name) const { return ReadBytes(Work.File(name)); }
};

// The search restarts one character past each match, so overlapping matches count: CountOf("aaa",
// "aa") is 2.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Checks that --settings prints the stored settings, that a settings file reads back to the same
// text, that --set writes changes into a file, and that a conversion uses the file with --set
// layered over it.
TEST(SettingsCommand, PrintsWritesAndConvertsWithTheSameSettings) {
    Shop shop;
    // The stored settings as a settings file, every key on its own line.
    const test::ProgramRun stored = shop.Run({"--settings"});
    ASSERT_EQ(stored.Status, 0) << stored.Err;
    EXPECT_EQ(stored.Err, "");
    // 36 bytes is the header line "[VEXOGRAPH G-CODE EXPORT SETTINGS]" (34 characters) plus its
    // CRLF.
    EXPECT_EQ(stored.Out.substr(0, 36), "[VEXOGRAPH G-CODE EXPORT SETTINGS]\r\n");
    // The store holds "40.00000" but the line reads "40", so the value is printed as a number
    // rather than copied as stored text.
    EXPECT_NE(stored.Out.find("\r\nFeedrate = 40\r\n"), std::string::npos) << stored.Out;
    // Each key that has a file name must appear exactly once. The leading CRLF pins the match to a
    // line start, so "Z Step" is not also counted inside "Enable Z Step". Keys with an empty
    // FileKey have no line and are skipped.
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        if (!key.FileKey.empty()) {
            EXPECT_EQ(CountOf(stored.Out, "\r\n" + std::string(key.FileKey) + " = "), 1u)
                << key.FileKey;
        }
    }
    // Redirected to a file, the output is a settings file that reads back to the same text.
    shop.Work.Write("copy.stg", stored.Out);
    // Printing the saved copy gives the same text back, so what --settings prints is a settings
    // file that reads back unchanged.
    const test::ProgramRun copy = shop.Run({"--settings", "copy.stg"});
    ASSERT_EQ(copy.Status, 0) << copy.Err;
    EXPECT_EQ(copy.Out, stored.Out);

    // A new file from the stored settings with three changes, then one more change to it.
    const test::ProgramRun made =
        shop.Run({"--settings", "shop.stg", "--set", "Feedrate=600", "--set", " z depth = -0.3",
                  "--set", "G Code Header=G21^MM3 S10000"});
    // The three changes show that keys match regardless of case and surrounding spaces (" z depth
    // = -0.3" sets Z Depth), and that a header value containing ^M is accepted.
    ASSERT_EQ(made.Status, 0) << made.Err;
    // Writing a file prints nothing on either stream.
    EXPECT_EQ(made.Out + made.Err, "");
    // With --set given before --settings, the order of options does not matter, and an existing
    // file is rewritten in place with the change.
    ASSERT_EQ(shop.Run({"--set", "Plunge Rate=150", "--settings", "shop.stg"}).Status, 0);
    const std::string file = shop.Read("shop.stg");
    // Plunge Rate follows Feedrate directly: the file keeps the printed order of keys, not the
    // order in which the --set values were given.
    EXPECT_NE(file.find("\r\nFeedrate = 600\r\nPlunge Rate = 150\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nZ Depth = -0.3\r\n"), std::string::npos) << file;
    // The header is written with a trailing ^M added, so in the program it ends with a line break
    // (see the 16-byte check below).
    EXPECT_NE(file.find("\r\nG Code Header = G21^MM3 S10000^M\r\n"), std::string::npos) << file;
    // A key that was never set is still written: Short Travel appears exactly as " 0 ", spaces
    // included.
    EXPECT_NE(file.find("\r\nShort Travel =  0 \r\n"), std::string::npos) << file;
    // Printing the written file reproduces it byte for byte, so writing and printing share one
    // format.
    EXPECT_EQ(shop.Run({"--settings", "shop.stg"}).Out, file);

    // The conversion takes the file, and --set over it.
    ASSERT_EQ(shop.Run({"-QUIETCONVERT", "a.vxp", "shop.stg"}).Status, 0);
    const std::string program = shop.Read("a.nc");
    // Each ^M in the header becomes CRLF: "G21" (3) + CRLF (2) + "M3 S10000" (9) + CRLF (2) gives
    // the 16 bytes compared.
    EXPECT_EQ(program.substr(0, 16), "G21\r\nM3 S10000\r\n");
    // F600 and Z-0.3 in the program show that the values set in shop.stg reached the conversion.
    EXPECT_NE(program.find("F600"), std::string::npos);
    EXPECT_NE(program.find("Z-0.3"), std::string::npos);
    // Here --set comes after the settings file and overrides its Feedrate for this conversion
    // only.
    ASSERT_EQ(
        shop.Run({"-QUIETCONVERT", "a.vxp", "b.nc", "shop.stg", "--set", "Feedrate=77"}).Status, 0);
    const std::string changed = shop.Read("b.nc");
    EXPECT_EQ(changed.find("F600"), std::string::npos);
    EXPECT_NE(changed.find("F77"), std::string::npos);
    EXPECT_EQ(shop.Read("shop.stg"), file); // --set of a conversion changes no file
}

// --set must also reach --stats and --batch: two feed rates must give different estimated times,
// and each batch program must carry the feed that was set.
TEST(SettingsCommand, SetChangesTheFiguresAndTheBatchPrograms) {
    Shop shop;
    const test::ProgramRun slow = shop.Run({"--stats", "a.vxp", "--set", "Feedrate=10"});
    const test::ProgramRun fast = shop.Run({"--stats", "a.vxp", "--set", "Feedrate=20"});
    ASSERT_EQ(slow.Status, 0) << slow.Err;
    ASSERT_EQ(fast.Status, 0) << fast.Err;
    // Cuts out the "Estimated time: " line up to its newline. A missing line gives an empty
    // string, and two empty strings would compare equal and fail the EXPECT_NE.
    const auto minutes = [](const std::string& out) {
        const std::size_t at = out.find("Estimated time: ");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    EXPECT_NE(minutes(slow.Out), minutes(fast.Out));

    // "--serial 1 2" makes two records, written as out/1.nc and out/2.nc.
    const test::ProgramRun batch =
        shop.Run({"--batch", "a.vxp", "out", "--serial", "1", "2", "--set", "Feedrate=55"});
    ASSERT_EQ(batch.Status, 0) << batch.Err;
    EXPECT_NE(shop.Read("out/1.nc").find("F55"), std::string::npos);
    EXPECT_NE(shop.Read("out/2.nc").find("F55"), std::string::npos);
}

// Status is the exit code expected: the cases below use 1 for misuse of the command line and 2 for
// a refused value or file.
struct RefusalCase {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    // Compared with a newline appended, so the refusal must be exactly this one line.
    const char* Line; // the one line on standard error
};

// gtest calls this to print a parameter, so a failure names the case instead of dumping its bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.Name;
}

class SettingsRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SettingsRefusal, GivesOneLineAndWritesNothing) {
    Shop shop;
    // notes.stg holds no "Key = value" line. kept.stg sets only Feedrate, so --set over it
    // combines the file's values with one more.
    shop.Work.Write("notes.stg", "machine: big router\r\n");
    shop.Work.Write("kept.stg", "Feedrate = 30\r\n");
    const test::ProgramRun run = shop.Run(GetParam().Args);
    EXPECT_EQ(run.Status, GetParam().Status);
    EXPECT_EQ(run.Err, std::string(GetParam().Line) + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(PathExists(shop.Work.File("a.nc")));
    EXPECT_FALSE(PathExists(shop.Work.File("new.stg")));
    EXPECT_EQ(shop.Read("kept.stg"), "Feedrate = 30\r\n");
}

// The name generator names each generated test after its case, for example
// Cases/SettingsRefusal.GivesOneLineAndWritesNothing/UnknownKey.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefusal,
    testing::Values(
        RefusalCase{"UnknownKey",
                    {"-QUIETCONVERT", "a.vxp", "--set", "Feed=30"},
                    2,
                    "vexograph: --set Feed=30: unknown G-code settings key \"Feed\"; the keys are "
                    "Decimal Places, Z Retract, Z Approach, Z Top Of Material, Z Step, Z Depth, "
                    "Feedrate, Plunge Rate, Enable Z Step, Three Axis Output, Incremental Output, "
                    "Arc IJ Absolute, Arc R Output, Cutting End Code, Cutting Start Code, Short "
                    "Travel, Global Travel Order, Machine Profile, Laser Power, Laser Max Power, "
                    "Laser Passes, Air Assist, Frame Power, G Code Header, G Code Footer"},
        RefusalCase{"ValueOutOfRange",
                    {"--settings", "new.stg", "--set", "Z Depth=-20000"},
                    2,
                    "vexograph: --set Z Depth=-20000: Z Depth takes a number from -10000 to 10000 "
                    "(drawing units)"},
        RefusalCase{"NotANumber",
                    {"--stats", "a.vxp", "--set", "Feedrate=fast"},
                    2,
                    "vexograph: --set Feedrate=fast: Feedrate takes a number above 0, up to "
                    "100000 (drawing units per minute)"},
        RefusalCase{"RefusedCharacter",
                    {"--settings", "new.stg", "--set", "G Code Header=(\xC5\x81)"},
                    2,
                    "vexograph: --set G Code Header=(\xC5\x81): G Code Header cannot hold the "
                    "character \xC5\x81 (U+0141): settings files hold Windows-1252 text"},
        // Each value allowed, the combination not: a file every conversion refuses is not made.
        RefusalCase{"OutOfOrder",
                    {"--settings", "new.stg", "--set", "Z Depth=3"},
                    2,
                    "vexograph: new.stg with --set: The Z axis settings are out of order"},
        RefusalCase{"OutOfOrderOverAFile",
                    {"--settings", "kept.stg", "--set", "Z Approach=5"},
                    2,
                    "vexograph: kept.stg with --set: The Z axis settings are out of order"},
        RefusalCase{"NoSettingsInTheFile",
                    {"--settings", "notes.stg"},
                    2,
                    "vexograph: notes.stg: no G-code settings in the file: a settings file holds "
                    "lines such as \"Feedrate = 25\", one option a line; vexograph --settings "
                    "prints every key"},
        RefusalCase{"MissingFile",
                    {"--settings", "new.stg"},
                    2,
                    "vexograph: new.stg: no such file (with --set, a new settings file is "
                    "written)"},
        RefusalCase{"SetWithoutValue",
                    {"-QUIETCONVERT", "a.vxp", "--set"},
                    1,
                    "vexograph: --set needs KEY=VALUE (see vexograph --help)"},
        RefusalCase{"SetOfAModeWithoutGCode",
                    {"--export-dxf", "a.vxp", "a.dxf", "--set", "Feedrate=3"},
                    1,
                    "vexograph: --set applies to -QUIETCONVERT, --batch, --stats and --settings, "
                    "not to --export-dxf (see vexograph --help)"},
        RefusalCase{"TooManyFiles",
                    {"--settings", "kept.stg", "new.stg"},
                    1,
                    "vexograph: too many arguments for --settings: new.stg (see vexograph "
                    "--help)"}),
    [](const auto& param) { return std::string(param.param.Name); });

// The --help text and the built manual must both list every file key with its allowed values.
// RangeText and AllowedValues supply the expected text for each key, so the key list, the help and
// the manual cannot drift apart unnoticed.
TEST(SettingsCommand, HelpAndManualListEveryKeyWithItsValues) {
    Shop shop;
    const test::ProgramRun help = shop.Run({"--help"});
    ASSERT_EQ(help.Status, 0);
    // --strict is checked together with the two settings options.
    for (const char* option : {"--settings [SETTINGS.stg]", "--set KEY=VALUE", "--strict"}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
    // The manual shipped in the program folder is filled in from the same list when built.
    const std::string manual =
        ReadBytes(JoinPath(test::BuildProgramFolder(), "Manuals/Vexograph Help.html"));
    // An empty string means the manual was not found or was empty; the ASSERT stops before the row
    // searches below run on it.
    ASSERT_NE(manual, "");
    // The marker must be gone from the built manual, which shows the key table was filled in.
    EXPECT_EQ(manual.find("<!-- G-code settings keys -->"), std::string::npos);
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        if (key.FileKey.empty()) {
            continue;
        }
        const std::string name(key.FileKey);
        // A key's help line starts with a newline, two spaces and the name followed by a space.
        // Only the text up to the next newline is searched for the range, so a neighbouring key's
        // range cannot satisfy the check.
        const std::size_t line = help.Out.find("\n  " + name + " ");
        ASSERT_NE(line, std::string::npos) << name;
        EXPECT_NE(help.Out.substr(line, help.Out.find('\n', line + 1) - line).find(RangeText(key)),
                  std::string::npos)
            << name;
        // The row is found by its first cell and searched only up to its "</tr>", so another row's
        // values cannot satisfy the check.
        const std::size_t row = manual.find("<tr><td><code>" + name + "</code></td><td>");
        ASSERT_NE(row, std::string::npos) << name;
        EXPECT_NE(manual.substr(row, manual.find("</tr>", row) - row).find(AllowedValues(key)),
                  std::string::npos)
            << name;
    }
}

} // namespace
} // namespace vexo
