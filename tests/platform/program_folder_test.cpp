#include "platform/program_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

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

} // namespace
} // namespace vexo
