// A project whose font file is missing is converted in the default font with one warning line
// naming both; --strict makes that, and characters a font lacks, an error with nothing written.
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::RunVexograph;
using test::TempDir;

// Two objects in a font that is gone, one in a font found by its name in the program folder.
const char* const MissingFontProject =
    "[Vexograph Project File]\r\n\r\n"
    "[Text Object]\r\nFont = /gone/block.chr\r\nText = \"AB\"\r\n"
    "[Text Object]\r\nText = \"CD\"\r\nY Location = 2\r\n"
    "[Text Object]\r\nFont = /old/place/default.chr\r\n"
    "Text = \"EF\"\r\n";

struct ModeCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Written; // the file the mode writes; empty for --stats
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.Name;
}

class MissingFont : public testing::TestWithParam<ModeCase> {
protected:
    MissingFont() { Work.Write("a.vxp", MissingFontProject); }
    test::ProgramRun Run(std::vector<std::string> args) const {
        return RunVexograph(args, Config.Path(), Work.Path());
    }
    TempDir Work;
    TempDir Config;
};

TEST_P(MissingFont, IsSaidOnceAndTheTextIsSetInTheDefaultFont) {
    const test::ProgramRun run = Run(GetParam().Args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "vexograph: warning: a.vxp: the font /gone/block.chr is missing; 2 text "
                       "objects are set in " +
                           JoinPath(test::BuildProgramFolder(), "default.chr") + " instead\n");
    if (std::string(GetParam().Written).empty()) {
        EXPECT_NE(run.Out.find("Cut length: "), std::string::npos);
    } else {
        EXPECT_NE(test::ReadBytes(Work.File(GetParam().Written)), "");
    }
}

TEST_P(MissingFont, WithStrictIsAnErrorAndNothingIsWritten) {
    std::vector<std::string> args = GetParam().Args;
    args.insert(args.begin() + 1, "--strict");
    const test::ProgramRun run = Run(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "vexograph: a.vxp: the font /gone/block.chr is missing (--strict sets no "
                       "other font in its place)\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_FALSE(PathExists(Work.File("out")));
    EXPECT_FALSE(PathExists(Work.File("a.nc")));
    EXPECT_FALSE(PathExists(Work.File("a.dxf")));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MissingFont,
    testing::Values(ModeCase{"QuietConvert", {"-QUIETCONVERT", "a.vxp"}, "a.nc"},
                    ModeCase{"Stats", {"--stats", "a.vxp"}, ""},
                    ModeCase{"ExportDxf", {"--export-dxf", "a.vxp", "a.dxf"}, "a.dxf"},
                    ModeCase{
                        "Batch", {"--batch", "a.vxp", "out", "--serial", "1", "2"}, "out/2.nc"}),
    [](const auto& param) { return std::string(param.param.Name); });

// Characters a font lacks stop a --strict run too; a project without either fault passes.
TEST(Strict, RefusesMissingCharactersAndPassesAWholeProject) {
    TempDir work;
    TempDir config;
    const std::string font = work.Write("a-only.chr", "NCHR_41 16; S0,0 L8,21\r\n");
    // No font has a tab (and a font loaded later keeps the characters of the one before).
    work.Write("lacking.vxp", "[Vexograph Project File]\r\n[Text Object]\r\nFont = " + font +
                                  "\r\nText = \"A\tA\"\r\n");
    work.Write("whole.vxp", "[Vexograph Project File]\r\n[Text Object]\r\nFont = " + font +
                                "\r\nText = \"AA\"\r\n");
    const test::ProgramRun lacking =
        RunVexograph({"-QUIETCONVERT", "lacking.vxp", "--strict"}, config.Path(), work.Path());
    EXPECT_EQ(lacking.Status, 2);
    EXPECT_EQ(lacking.Err,
              "vexograph: lacking.vxp: 1 character in 1 text object is not in the font " + font +
                  ": U+0009 (1)\n");
    EXPECT_FALSE(PathExists(work.File("lacking.nc")));

    const test::ProgramRun whole =
        RunVexograph({"--strict", "-QUIETCONVERT", "whole.vxp"}, config.Path(), work.Path());
    EXPECT_EQ(whole.Status, 0) << whole.Err;
    EXPECT_EQ(whole.Err, "");
    EXPECT_TRUE(PathExists(work.File("whole.nc")));

    const test::ProgramRun settings =
        RunVexograph({"--settings", "--strict"}, config.Path(), work.Path());
    EXPECT_EQ(settings.Status, 1);
    EXPECT_EQ(settings.Err, "vexograph: --strict applies to -QUIETCONVERT, --batch, --stats and "
                            "--export-dxf, not to --settings (see vexograph --help)\n");
}

} // namespace
} // namespace vexo
