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
    EXPECT_EQ(test::RunVexograph({}, home.Path(), home.Path()).Status, 0);
    // Starting reads the settings; only closing the editor writes them.
    EXPECT_FALSE(PathExists(JoinPath(home.Path(), "Vexograph")));
}

} // namespace
} // namespace vexo
