// The --convert-ttf command run as a real process: exit statuses, the one line on standard error,
// and no output file after a failure.
#include <gtest/gtest.h>
#include <ostream>

#include <regex>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

struct CommandCase {
    const char* Name;
    std::vector<std::string> Args; // "OUT" stands for the output file in the test's folder
    int ExitStatus;
    const char* ErrorPart; // part of the one error line; empty when it must succeed
};

void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.Name;
}

class ConvertTtfCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ConvertTtfCommandTest, ExitsWithTheDocumentedStatus) {
    test::TempDir dir;
    const std::string out = dir.File("out.chr");
    std::vector<std::string> args = {"--convert-ttf"};
    for (const std::string& arg : GetParam().Args) {
        args.push_back(arg == "OUT" ? out : arg);
    }
    const test::ProgramRun run = test::RunVexograph(args, dir.Path(), dir.Path());
    EXPECT_EQ(run.Status, GetParam().ExitStatus) << run.Err;
    if (GetParam().ExitStatus == 0) {
        EXPECT_EQ(run.Err, "");
        const std::string chr = test::ReadBytes(out);
        EXPECT_TRUE(chr.starts_with("NCHR_20 ")) << chr.substr(0, 40);
        EXPECT_NE(chr.find("\r\nNCHR_7F 0.000;\r\nNCHR_80 "), std::string::npos);
        EXPECT_TRUE(chr.ends_with("\r\n"));
    } else {
        EXPECT_TRUE(run.Err.starts_with("vexograph: ")) << run.Err;
        EXPECT_NE(run.Err.find(GetParam().ErrorPart), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one line only";
        EXPECT_FALSE(std::regex_search(run.Err, std::regex(": -?[0-9]+ - "))) << run.Err;
        EXPECT_FALSE(PathExists(out));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertTtfCommandTest,
    testing::Values(
        CommandCase{"FaceName", {"DejaVu Sans", "OUT", "--bold"}, 0, ""},
        CommandCase{"SwitchesAnywhere", {"--italic", "DejaVu Sans", "OUT"}, 0, ""},
        CommandCase{"SpaceWidthOfA", {"DejaVu Sans", "--space-width-of-a", "OUT"}, 0, ""},
        CommandCase{"UnknownSwitch",
                    {"DejaVu Sans", "OUT", "--heavy"},
                    1,
                    "--convert-ttf: unknown switch --heavy"},
        CommandCase{"MissingOutput", {"DejaVu Sans"}, 1, "--convert-ttf: missing argument"},
        CommandCase{"ExtraArgument",
                    {"DejaVu Sans", "OUT", "more"},
                    1,
                    "--convert-ttf: extra argument more"},
        // Failures read in words, without the internal error numbers.
        CommandCase{"MissingFace",
                    {"Nowhere Grotesk", "OUT"},
                    2,
                    "vexograph: Nowhere Grotesk: Font not found: no installed outline font is "
                    "named \"Nowhere Grotesk\""},
        CommandCase{"MissingFile",
                    {"/nowhere/font.ttf", "OUT"},
                    2,
                    "vexograph: /nowhere/font.ttf: File not found: /nowhere/font.ttf"},
        CommandCase{"CubicOutlines",
                    {"Cantarell", "OUT"},
                    2,
                    ".otf: Unsupported Font Style. Please see the Vexograph manual (\"Converting "
                    "TrueType fonts\""},
        CommandCase{"UnwritableOutput",
                    {"DejaVu Sans", "/nowhere/out.chr"},
                    3,
                    "vexograph: /nowhere/out.chr: "}),
    [](const testing::TestParamInfo<CommandCase>& param) { return param.param.Name; });

TEST(ConvertTtfCommand, TheSpaceIsTheFontsOwnOrAsWideAsTheAWithTheSwitch) {
    test::TempDir dir;
    const test::ProgramRun own =
        test::RunVexograph({"--convert-ttf", "DejaVu Sans", "own.chr"}, dir.Path(), dir.Path());
    const test::ProgramRun old = test::RunVexograph(
        {"--convert-ttf", "DejaVu Sans", "old.chr", "--space-width-of-a"}, dir.Path(), dir.Path());
    ASSERT_EQ(own.Status, 0) << own.Err;
    ASSERT_EQ(old.Status, 0) << old.Err;
    EXPECT_TRUE(test::ReadBytes(dir.File("own.chr")).starts_with("NCHR_20 10.000;\r\n"));
    EXPECT_TRUE(test::ReadBytes(dir.File("old.chr")).starts_with("NCHR_20 21.000;\r\n"));
}

} // namespace
} // namespace vexo
