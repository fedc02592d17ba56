// The persistent store, in a temporary configuration folder.
#include "platform/qt_settings_store.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/settings/settings_io.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

// Points XDG_CONFIG_HOME at a temporary folder for one test.
class TempConfigHome {
public:
    // dir_ is a member and so already exists when the body runs, which lets its path be exported.
    // Whether the variable was set is kept apart from its text, because an unset variable and an
    // empty one have to be restored differently.
    TempConfigHome() {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        old_ = hadOld_ ? old : "";
        ::setenv("XDG_CONFIG_HOME", dir_.Path().c_str(), 1);
    }
    // Puts back exactly the state found: a variable that was unset is unset again rather than left
    // holding an empty value. The body runs before dir_ is destroyed, so the environment is
    // restored before the folder goes.
    ~TempConfigHome() {
        if (hadOld_) {
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    // Gives tests the folder's paths, so they can predict where the store puts its file.
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    bool hadOld_ = false;
    std::string old_;
};

// DefaultPath is read while home is alive, so it must resolve under the temporary XDG_CONFIG_HOME
// and not under the user's own configuration folder.
TEST(QtSettingsStore, LivesUnderXdgConfigHomeAndKeepsEveryValueAcrossInstances) {
    TempConfigHome home;
    const std::string expectedPath = home.Dir().File("Vexograph/Vexograph v2.ini");
    EXPECT_EQ(QtSettingsStore::DefaultPath(), expectedPath);

    // Values QSettings might otherwise read as lists, variants or trimmed text, and bytes above
    // 127 (Windows-1252 text).
    const std::vector<std::string> tricky = {
        "a, b,c",       " padded ",      "@Variant(x)",      "M3^MG4", "%\r\nG21\r\n",
        "caf\xE9 \x80", "semi;colon=eq", "C:\\Fonts\\x.chr", "#hash",  "\"quoted\""};
    {
        // The block ends this store before a second instance is opened below. The reads that
        // follow therefore depend on what Sync wrote to the file.
        QtSettingsStore store;
        for (std::size_t i = 0; i < tricky.size(); ++i) {
            // Each tricky value goes under its own key, "Key 0" to "Key 9", so a failed round trip
            // names the value that was altered.
            store.Write("G Code Settings", "Key " + std::to_string(i), tricky[i]);
        }
        store.Write("General", "Grid X", "0.5");
        store.Write("Fonts", "Font Folder 01", "/x");
        EXPECT_TRUE(store.Sync());
    }
    EXPECT_TRUE(PathExists(expectedPath));
    QtSettingsStore store;
    for (std::size_t i = 0; i < tricky.size(); ++i) {
        EXPECT_EQ(store.Read("G Code Settings", "Key " + std::to_string(i), "absent"), tricky[i]);
    }
    EXPECT_EQ(store.Read("General", "Grid X", "1"), "0.5");
    // A key that was never written returns the caller's default.
    EXPECT_EQ(store.Read("General", "Grid Y", "1"), "1");
    // Deleting one section must leave the others intact, as the following read of "General"
    // checks.
    store.DeleteSection("Fonts");
    EXPECT_EQ(store.Read("Fonts", "Font Folder 01", "absent"), "absent");
    EXPECT_EQ(store.Read("General", "Grid X", "1"), "0.5");
}

TEST(QtSettingsStore, FullRoundTripOfTheSettings) {
    TempConfigHome home;
    TempDir fonts;
    fonts.Write("x.chr", "NCHR_41 3;\r\n");
    AppSettings saved;
    StrokeFont font;
    // The settings start from what LoadSettings yields for an empty memory store. Fields the test
    // does not set therefore hold the same loaded values on both sides, and the whole-struct GCode
    // comparison covers them too.
    LoadSettings(MemorySettingsStore(), test::BuildProgramFolder(), saved, font);
    saved.FontFolders = {fonts.Path(), test::BuildProgramFolder()};
    saved.GridX = 0.25;
    saved.GridY = 2;
    saved.TextColor = 0x123456;
    saved.GridColor = 0xFF;
    saved.GCode.NCFileExt = "tap";
    saved.GCode.DecimalPlaces = 3;
    saved.GCode.ZRetract = 5;
    saved.GCode.ZDepth = -0.125;
    saved.GCode.ArcIJAbsolute = FlagOn;
    saved.GCode.EnableZStep = FlagOff;
    saved.GCode.CuttingStartCode = "M3 S1000^MG4 P2";
    saved.GCode.GHeader = "%\r\nG21 G90\r\n";
    saved.GCode.GFooter = "M30\r\n%\r\n";
    {
        QtSettingsStore store;
        SaveSettingsAtExit(store, saved);
        ASSERT_TRUE(store.Sync());
    }
    AppSettings loaded;
    LoadSettings(QtSettingsStore(), test::BuildProgramFolder(), loaded, font);
    EXPECT_EQ(loaded.FontFolders, saved.FontFolders);
    // Font files are expected in first-letter order, so x.chr from the temporary folder comes
    // after any font whose name starts before 'x'.
    EXPECT_EQ(loaded.FontFiles.back(), fonts.File("x.chr")); // sorted by first letter
    EXPECT_EQ(loaded.GridX, 0.25);
    EXPECT_EQ(loaded.GridY, 2);
    EXPECT_EQ(loaded.TextColor, 0x123456);
    EXPECT_EQ(loaded.GridColor, 0xFF);
    EXPECT_EQ(loaded.GCode, saved.GCode);
}

} // namespace
} // namespace vexo
