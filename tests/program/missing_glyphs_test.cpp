// The command line warns about characters a font lacks and still converts.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/common/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::RunVexograph;
using test::TempDir;

// The default font has the printable ASCII characters and the accented letters only: "©"
// (Windows-1252 A9), "€" (80) and the tab are not in it. "AB" alone is, and gives no warning. The
// second font's objects are laid out after the default font's, whose "B" stays in memory and is
// drawn; only "ü" is blank.
TEST(MissingGlyphs, OneWarningLinePerFontNamingTheCharactersAndTheRunSucceeds) {
    TempDir work;
    TempDir config;
    const std::string fontPath = work.Write("two.chr", "NCHR_41 16; S0,0 L8,21\r\n");
    work.Write("a.vxp", "[Vexograph Project File]\r\n"
                        "[Text Object]\r\nFont = default.chr\r\nText = \"A\xA9\x80\xA9\"\r\n"
                        "[Text Object]\r\nText = \"AB\"\r\n"
                        "[Text Object]\r\nText = \"B\tC^M\xA9\"\r\n"
                        "[Text Object]\r\nFont = " +
                            fontPath + "\r\nText = \"AB\xB6\"\r\n");
    const test::ProgramRun run =
        RunVexograph({"-QUIETCONVERT", "a.vxp"}, config.Path(), work.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(PathExists(work.File("a.nc")));
    const std::string defaultFont = JoinPath(test::BuildProgramFolder(), "default.chr");
    EXPECT_EQ(run.Err, "vexograph: warning: " + defaultFont +
                           ": 5 characters in 2 text objects are not in the font and left "
                           "blank: U+0009 (1), \"€\" (1), \"©\" (3)\n"
                           "vexograph: warning: " +
                           fontPath +
                           ": 1 character in 1 text object is not in the font and left blank: "
                           "\"¶\" (1)\n");
}

// --batch warns about the expanded texts: the "©" comes from the data, the "€" is typed in the
// project; the counts add up over the records, and a field's braces are never counted.
TEST(MissingGlyphs, BatchWarnsOncePerFontForTheExpandedTextsAndSucceeds) {
    TempDir work;
    TempDir config;
    work.Write("a.vxp", "[Vexograph Project File]\r\n"
                        "[Text Object]\r\nFont = default.chr\r\nText = \"{col:Name}\x80\"\r\n");
    work.Write("names.csv", "Name\r\nRen\xA9\r\nAnn\r\nJos\xA9\r\n");
    const test::ProgramRun run = RunVexograph({"--batch", "a.vxp", "out", "--data", "names.csv"},
                                              config.Path(), work.Path());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(PathExists(work.File("out/3.nc")));
    const std::string defaultFont = JoinPath(test::BuildProgramFolder(), "default.chr");
    EXPECT_EQ(run.Err, "vexograph: warning: " + defaultFont +
                           ": 5 characters in 3 text objects are not in the font and left "
                           "blank: \"€\" (3), \"©\" (2)\n");
}

// Every shipped face has the accented letters: names engrave in each with no warning, and with
// their accents (the program differs from the one of the same words without them).
TEST(MissingGlyphs, AccentedNamesEngraveInEveryShippedFace) {
    TempDir work;
    TempDir config;
    std::vector<std::string> fonts = {JoinPath(test::BuildProgramFolder(), "default.chr")};
    for (const auto& entry :
         std::filesystem::directory_iterator(JoinPath(test::BuildProgramFolder(), "Fonts"))) {
        if (entry.path().extension() == ".chr") {
            fonts.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(fonts.size(), 18u);
    for (const std::string& font : fonts) {
        const auto convert = [&](const std::string& text) {
            work.Write("a.vxp", "[Vexograph Project File]\r\n[Text Object]\r\nFont = " + font +
                                    "\r\nText = \"" + text + "\"\r\n");
            const test::ProgramRun run =
                RunVexograph({"-QUIETCONVERT", "a.vxp"}, config.Path(), work.Path());
            EXPECT_EQ(run.Status, 0) << font;
            EXPECT_EQ(run.Err, "") << font;
            return test::ReadBytes(work.File("a.nc"));
        };
        // Windows-1252, as project files hold it: "Müller Café Straße Øre".
        EXPECT_NE(convert("M\xFCller Caf\xE9 Stra\xDF"
                          "e \xD8re"),
                  convert("Muller Cafe Strae Ore"))
            << font;
    }
}

} // namespace
} // namespace vexo
