#include "core/startup/startup.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "platform/program_folder.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

TEST(RunStartup, BuildsTheNamesAnEmptyProjectAndLoadsTheStartFont) {
    MemorySettingsStore store;
    store.Write("General", "Decimal Places", "2");
    StartupState state = RunStartup(store, test::BuildProgramFolder());
    EXPECT_EQ(state.Settings.AppTitle, "Vexograph v2.61");
    EXPECT_EQ(state.Settings.SettingsName, "Vexograph v2");
    EXPECT_EQ(state.Settings.NumberPattern, "#####0.0#");
    EXPECT_TRUE(state.Document.TextObjects.empty());
    EXPECT_TRUE(state.Document.ProjectPath.empty());
    EXPECT_EQ(state.Font.Path, JoinPath(test::BuildProgramFolder(), "default.chr"));
    EXPECT_FALSE(state.Font.Definitions['A'].empty());
}

TEST(ProgramFolder, BuildTreeAndInstalledTree) {
    TempDir tree;
    // Build tree: the program's files beside the executable.
    tree.Write("build/bin/vexograph", "");
    tree.Write("build/bin/default.chr", "");
    EXPECT_EQ(ProgramFolder(tree.File("build/bin/vexograph")), tree.File("build/bin"));
    // Installed: <prefix>/bin and <prefix>/share/vexograph.
    tree.Write("usr/bin/vexograph", "");
    tree.Write("usr/share/vexograph/default.chr", "");
    EXPECT_EQ(ProgramFolder(tree.File("usr/bin/vexograph")), tree.File("usr/share/vexograph"));
    // Neither: the executable's folder.
    tree.Write("loose/vexograph", "");
    EXPECT_EQ(ProgramFolder(tree.File("loose/vexograph")), tree.File("loose"));
    EXPECT_EQ(ProgramFolder(ExecutablePath(nullptr)),
              std::filesystem::path(ExecutablePath(nullptr)).parent_path().string());
}

TEST(Executable, VersionHelpAndAStartThatWritesNoSettings) {
    TempDir home;
    const test::ProgramRun version = test::RunVexograph({"--version"}, home.Path(), home.Path());
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "Vexograph v2.61\n");
    const test::ProgramRun help = test::RunVexograph({"--help"}, home.Path(), home.Path());
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("Usage: vexograph"), std::string::npos);
    EXPECT_EQ(test::RunVexograph({}, home.Path(), home.Path()).Status, 0);
    // Starting reads the settings; only closing the editor writes them.
    EXPECT_FALSE(PathExists(JoinPath(home.Path(), "Vexograph")));
}

} // namespace
} // namespace vexo
