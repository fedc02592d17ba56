// The --convert-ttf command run as a real process: exit statuses, the one line on standard error,
// and no output file after a failure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct CommandCase {
    const char* Name;
    std::vector<std::string> Args; // "OUT" stands for the output file in the test's folder
    int ExitStatus;
    const char* StderrHas; // part of the one error line; empty when it must succeed
};

class ConvertTtfCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ConvertTtfCommandTest, ExitsWithTheDocumentedStatus) {
    test::TempDir dir;
    const std::string out = dir.File("out.chr");
    std::string command = ShellQuote(VEXOGRAPH_EXE) + " --convert-ttf";
    for (const std::string& arg : GetParam().Args) {
        command += " " + ShellQuote(arg == "OUT" ? out : arg);
    }
    command += " 2>" + ShellQuote(dir.File("stderr.txt"));
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().ExitStatus);

    const std::string errors = test::ReadBytes(dir.File("stderr.txt"));
    if (GetParam().ExitStatus == 0) {
        EXPECT_EQ(errors, "");
        const std::string chr = test::ReadBytes(out);
        EXPECT_TRUE(chr.starts_with("NCHR_20 ")) << chr.substr(0, 40);
        EXPECT_TRUE(chr.ends_with("NCHR_7F 0.000;\r\n"));
    } else {
        EXPECT_NE(errors.find(GetParam().StderrHas), std::string::npos) << errors;
        EXPECT_TRUE(errors.ends_with("\n"));
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line only";
        EXPECT_FALSE(PathExists(out));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertTtfCommandTest,
    testing::Values(
        CommandCase{"FaceName", {"DejaVu Sans", "OUT", "--bold"}, 0, ""},
        CommandCase{"SwitchesAnywhere", {"--italic", "DejaVu Sans", "OUT"}, 0, ""},
        CommandCase{"UnknownSwitch",
                    {"DejaVu Sans", "OUT", "--heavy"},
                    1,
                    "vexograph --convert-ttf: unknown switch --heavy"},
        CommandCase{"MissingOutput", {"DejaVu Sans"}, 1, "vexograph --convert-ttf: missing"},
        CommandCase{"ExtraArgument",
                    {"DejaVu Sans", "OUT", "more"},
                    1,
                    "vexograph --convert-ttf: extra argument more"},
        CommandCase{"MissingFace", {"Nowhere Grotesk", "OUT"}, 2, "Nowhere Grotesk: 53 - "},
        CommandCase{"MissingFile", {"/nowhere/font.ttf", "OUT"}, 2, "/nowhere/font.ttf: 53 - "},
        CommandCase{"CubicOutlines",
                    {"Cantarell", "OUT"},
                    2,
                    ".otf: -2147220503 - Unsupported Font Style."},
        CommandCase{
            "UnwritableOutput", {"DejaVu Sans", "/nowhere/out.chr"}, 3, "/nowhere/out.chr: 75 - "}),
    [](const testing::TestParamInfo<CommandCase>& param) { return param.param.Name; });

} // namespace
} // namespace vexo
