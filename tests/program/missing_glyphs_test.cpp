// The command line warns about characters a font lacks and still converts.
#include <gtest/gtest.h>
#include <string>

#include "core/common/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::RunVexograph;
using test::TempDir;

// The default font has the printable ASCII characters only: "é" (Windows-1252 E9), "€" (80) and
// the tab are not in it. "AB" alone is, and gives no warning. The second font's objects are
// laid out after the default font's, whose "B" stays in memory and is drawn; only "ü" is blank.
TEST(MissingGlyphs, OneWarningLinePerFontNamingTheCharactersAndTheRunSucceeds) {
    TempDir work;
    TempDir config;
    const std::string fontPath = work.Write("two.chr", "NCHR_41 16; S0,0 L8,21\r\n");
    work.Write("a.vxp", "[Vexograph Project File]\r\n"
                        "[Text Object]\r\nFont = default.chr\r\nText = \"A\xE9\x80\xE9\"\r\n"
                        "[Text Object]\r\nText = \"AB\"\r\n"
                        "[Text Object]\r\nText = \"B\tC^M\xE9\"\r\n"
                        "[Text Object]\r\nFont = " +
                            fontPath + "\r\nText = \"AB\xFC\"\r\n");
    const test::ProgramRun run =
        RunVexograph({"-QUIETCONVERT", "a.vxp"}, config.Path(), work.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(PathExists(work.File("a.nc")));
    const std::string defaultFont = JoinPath(test::BuildProgramFolder(), "default.chr");
    EXPECT_EQ(run.Err, "vexograph: warning: " + defaultFont +
                           ": 5 characters in 2 text objects are not in the font and left "
                           "blank: U+0009 (1), \"€\" (1), \"é\" (3)\n"
                           "vexograph: warning: " +
                           fontPath +
                           ": 1 character in 1 text object is not in the font and left blank: "
                           "\"ü\" (1)\n");
}

// --batch warns about the expanded texts: the "é" comes from the data, the "€" is typed in the
// project; the counts add up over the records, and a field's braces are never counted.
TEST(MissingGlyphs, BatchWarnsOncePerFontForTheExpandedTextsAndSucceeds) {
    TempDir work;
    TempDir config;
    work.Write("a.vxp", "[Vexograph Project File]\r\n"
                        "[Text Object]\r\nFont = default.chr\r\nText = \"{col:Name}\x80\"\r\n");
    work.Write("names.csv", "Name\r\nRen\xE9\r\nAnn\r\nJos\xE9\r\n");
    const test::ProgramRun run = RunVexograph({"--batch", "a.vxp", "out", "--data", "names.csv"},
                                              config.Path(), work.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(PathExists(work.File("out/3.nc")));
    const std::string defaultFont = JoinPath(test::BuildProgramFolder(), "default.chr");
    EXPECT_EQ(run.Err, "vexograph: warning: " + defaultFont +
                           ": 5 characters in 3 text objects are not in the font and left "
                           "blank: \"€\" (3), \"é\" (2)\n");
}

} // namespace
} // namespace vexo
