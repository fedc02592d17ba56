#include "core/settings/startup.h"

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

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

} // namespace
} // namespace vexo
