// The executable's own start, run as a process.
#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

TEST(Executable, VersionHelpAndAStartThatWritesNoSettings) {
    TempDir home;
    const test::ProgramRun version = test::RunVexograph({"--version"}, home.Path(), home.Path());
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "Vexograph v2.61\n");
    const test::ProgramRun help = test::RunVexograph({"--help"}, home.Path(), home.Path());
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("Usage: vexograph"), std::string::npos);
    // Without a display the editor cannot open: it says so instead of aborting in Qt.
    const test::ProgramRun editor = test::RunVexograph({}, home.Path(), home.Path());
    EXPECT_EQ(editor.Status, 1);
    EXPECT_NE(editor.Err.find("no display"), std::string::npos);
    // Starting reads the settings; only closing the editor writes them.
    EXPECT_FALSE(PathExists(JoinPath(home.Path(), "Vexograph")));
}

TEST(Executable, OneExistingProjectFileOpensTheEditorAndAnythingElseIsACommandLine) {
    TempDir home;
    const std::string project = home.Write("plate.VXP", "[Vexograph Project File]\r\n");
    const test::ProgramRun open = test::RunVexograph({project}, home.Path(), home.Path());
    EXPECT_EQ(open.Status, 1);
    EXPECT_NE(open.Err.find("no display"), std::string::npos);
    for (const std::string& argument : {home.File("missing.vxp"), home.Write("notes.txt", "")}) {
        const test::ProgramRun run = test::RunVexograph({argument}, home.Path(), home.Path());
        EXPECT_EQ(run.Status, 1) << argument;
        EXPECT_NE(run.Err.find("unknown switch or argument"), std::string::npos) << argument;
    }
}

} // namespace
} // namespace vexo
