#include "core/startup/startup.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "platform/program_folder.h"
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

// Runs the real executable with a temporary configuration folder; returns its exit status and
// standard output.
struct RunResult {
    int Status = -1;
    std::string Output;
};

RunResult RunProgram(const std::string& configHome, const std::string& arguments) {
    const std::string command =
        "XDG_CONFIG_HOME='" + configHome + "' '" VEXOGRAPH_EXE "' " + arguments + " 2>/dev/null";
    RunResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 256> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.Output.append(buffer.data(), got);
    }
    const int status = ::pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(Executable, VersionHelpAndAStartThatWritesNoSettings) {
    TempDir home;
    RunResult version = RunProgram(home.Path(), "--version");
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Output, "Vexograph v2.61\n");
    RunResult help = RunProgram(home.Path(), "--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Output.find("Usage: vexograph"), std::string::npos);
    EXPECT_EQ(RunProgram(home.Path(), "").Status, 0);
    // Starting reads the settings; only closing the editor writes them.
    EXPECT_FALSE(PathExists(JoinPath(home.Path(), "Vexograph")));
}

} // namespace
} // namespace vexo
