#include "core/settings/settings_io.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/common/user_folders.h"
#include "core/fonts/font_library.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

struct Loaded {
    AppSettings Settings;
    StrokeFont Font;
};

Loaded Load(const SettingsStore& store, const std::string& programFolder) {
    Loaded out;
    LoadSettings(store, programFolder, out.Settings, out.Font);
    return out;
}

TEST(LoadSettings, EmptyStoreGivesTheDefaults) {
    TempDir data;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", data.Path().c_str(), 1), 0);
    const std::string program = test::BuildProgramFolder();
    Loaded l = Load(MemorySettingsStore(), program);
    const AppSettings& s = l.Settings;
    EXPECT_EQ(s.ProgramFolder, program);
    EXPECT_EQ(s.FontFolders,
              (std::vector<std::string>{program, JoinPath(program, "Fonts"), UserFontFolder()}));
    EXPECT_EQ(s.FontFiles.size(), 1 + ListFontFiles(JoinPath(program, "Fonts")).size());
    EXPECT_EQ(s.FontFiles.front(), JoinPath(program, "Fonts/cursive.chr")); // sorted
    EXPECT_EQ(s.NumberPattern, "#####0.0###");
    EXPECT_TRUE(s.GridOn);
    EXPECT_TRUE(s.SnapOn);
    EXPECT_EQ(s.GridX, 1);
    EXPECT_EQ(s.GridY, 1);
    EXPECT_EQ(s.BackgroundColor, 0xFFFFFF);
    EXPECT_EQ(s.ZeroLinesColor, 0x808080);
    EXPECT_EQ(s.TextColor, 0xFF0000);
    EXPECT_EQ(s.SelectedTextColor, 0xFF);
    EXPECT_EQ(s.LocationMarkerColor, 0xFF00);
    EXPECT_EQ(s.GridColor, 0);
    EXPECT_EQ(s.DXFColor, 0x808080);
    EXPECT_EQ(s.GCode, GCodeSettings()); // the record's defaults are the store's defaults
    EXPECT_EQ(s.GCode.ZRetract, 2.0);
    EXPECT_EQ(s.GCode.ZDepth, -0.05);
    EXPECT_EQ(s.GCode.ThreeAxisOutput, FlagOn);
    EXPECT_EQ(s.GCode.EnableZStep, FlagOn);
    // The start font is the program folder's default.chr, loaded.
    EXPECT_EQ(l.Font.Path, JoinPath(program, "default.chr"));
    EXPECT_FALSE(l.Font.Definitions['A'].empty());
}

TEST(LoadSettings, NumberPatternFollowsGeneralDecimalPlaces) {
    struct Case {
        const char* Stored;
        std::string Pattern;
    };
    for (const Case& c : {Case{"1", "#####0.0"}, Case{"6", "#####0.0#####"}, Case{"0", "#####0.0"},
                          Case{"-3", "#####0.0"}, Case{"2.5", "#####0.0#"}, // half to even
                          Case{"3.5", "#####0.0###"}, Case{"x", "#####0.0"},
                          Case{"1e999", "#####0.0###"}, // overflow takes the default
                          Case{"1e9", std::string("#####0.0").append(98, '#')}}) {
        MemorySettingsStore store;
        store.Write("General", "Decimal Places", c.Stored);
        EXPECT_EQ(Load(store, test::BuildProgramFolder()).Settings.NumberPattern, c.Pattern)
            << c.Stored;
    }
}

TEST(LoadSettings, ValuesAreReadByTheLeadingNumberRule) {
    MemorySettingsStore store;
    store.Write("General", "Grid On", "0");
    store.Write("General", "Snap On", "7");
    store.Write("General", "Grid X", " 2.5mm");
    store.Write("General", "Grid Y", "abc");
    store.Write("Colors", "Selected Text Color", "&HFF"); // red, not a 16-bit -1
    store.Write("Colors", "Text Color", "&HFFFF");
    store.Write("Colors", "Grid Color", "&hff00ff");
    store.Write("Colors", "DXF Color", "99999999999"); // does not fit: default
    store.Write("G Code Settings", "Decimal Places", "2.5");
    store.Write("G Code Settings", "Z Depth", "-0.125");
    store.Write("G Code Settings", "Feedrate", "1e999"); // overflow: default
    store.Write("G Code Settings", "Incremental Output", "-1");
    store.Write("G Code Settings", "Enable Z Step", "0");
    store.Write("G Code Settings", "GHeader", "G90");
    store.Write("G Code Settings", "GFooter", "M30\r\n");
    store.Write("G Code Settings", "Cutting Start Code", "M3^MG4 P1");
    Loaded l = Load(store, test::BuildProgramFolder());
    const AppSettings& s = l.Settings;
    EXPECT_FALSE(s.GridOn);
    EXPECT_TRUE(s.SnapOn);
    EXPECT_EQ(s.GridX, 2.5);
    EXPECT_EQ(s.GridY, 0);
    EXPECT_EQ(s.SelectedTextColor, 255);
    EXPECT_EQ(s.TextColor, 0xFFFF);
    EXPECT_EQ(s.GridColor, 0xFF00FF);
    EXPECT_EQ(s.DXFColor, 0x808080);
    EXPECT_EQ(s.GCode.DecimalPlaces, 2);
    EXPECT_EQ(s.GCode.ZDepth, -0.125);
    EXPECT_EQ(s.GCode.Feedrate, 25.0);
    EXPECT_EQ(s.GCode.IncrementalOutput, FlagOn);
    EXPECT_EQ(s.GCode.EnableZStep, FlagOff);
    EXPECT_EQ(s.GCode.GHeader, "G90\r\n");
    EXPECT_EQ(s.GCode.GFooter, "M30\r\n");
    EXPECT_EQ(s.GCode.CuttingStartCode, "M3^MG4 P1"); // held coded
}

TEST(LoadSettings, FontFoldersCloseGapsAndDropMissingFolders) {
    TempDir a;
    TempDir b;
    a.Write("a.chr", "NCHR_41 5;\r\n");
    b.Write("b.chr", "NCHR_42 6;\r\n");
    MemorySettingsStore store;
    store.Write("Fonts", "Font Folder 03", a.Path());
    store.Write("Fonts", "Font Folder 05", a.File("gone"));
    store.Write("Fonts", "Font Folder 07", b.Path());
    store.Write("Fonts", "Font Folder 100", a.Path()); // beyond 99: never read
    store.Write("General", "Character File", b.File("b.chr"));
    TempDir data; // the per-user folder stays listed until a converted font creates it
    ASSERT_EQ(::setenv("XDG_DATA_HOME", data.Path().c_str(), 1), 0);
    store.Write("Fonts", "Font Folder 08", UserFontFolder());
    Loaded l = Load(store, test::BuildProgramFolder());
    EXPECT_EQ(l.Settings.FontFolders,
              (std::vector<std::string>{a.Path(), b.Path(), data.File("Vexograph/Fonts")}));
    EXPECT_EQ(l.Settings.FontFiles, (std::vector<std::string>{a.File("a.chr"), b.File("b.chr")}));
    EXPECT_EQ(l.Font.Path, b.File("b.chr"));
    EXPECT_EQ(l.Font.Definitions['B'], " 6;");

    SaveSettingsAtExit(store, l.Settings);
    EXPECT_EQ(store.Read("Fonts", "Font Folder 01", ""), a.Path());
    EXPECT_EQ(store.Read("Fonts", "Font Folder 02", ""), b.Path());
    EXPECT_EQ(store.Read("Fonts", "Font Folder 03", ""), data.File("Vexograph/Fonts"));
    for (const char* gone :
         {"Font Folder 04", "Font Folder 05", "Font Folder 07", "Font Folder 100"}) {
        EXPECT_EQ(store.Read("Fonts", gone, "absent"), "absent") << gone;
    }
}

TEST(LoadSettings, FoldersWithoutFontsFallBackToTheDefaultsThenToDefaultChr) {
    TempDir empty;
    TempDir program;
    program.Write("Fonts/script.chr", "");
    MemorySettingsStore store;
    store.Write("Fonts", "Font Folder 01", empty.Path());
    Loaded l = Load(store, program.Path());
    EXPECT_EQ(l.Settings.FontFolders,
              (std::vector<std::string>{program.Path(), program.File("Fonts"), UserFontFolder()}));
    EXPECT_EQ(l.Settings.FontFiles, std::vector<std::string>{program.File("Fonts/script.chr")});

    TempDir bare;
    Loaded nothing = Load(store, bare.Path());
    EXPECT_EQ(nothing.Settings.FontFiles, std::vector<std::string>{bare.File("default.chr")});
    // A start font that cannot be read leaves an empty table and startup goes on.
    EXPECT_EQ(nothing.Font.Path, bare.File("default.chr"));
    EXPECT_EQ(nothing.Font.Definitions['A'], "");
}

TEST(LoadSettings, ProgramFolderFirstWithoutFontsIsNotScannedTwice) {
    TempDir program;
    MemorySettingsStore store;
    store.Write("Fonts", "Font Folder 01", program.Path());
    program.Write("Fonts/late.chr", ""); // only the defaults' second folder holds a font
    Loaded l = Load(store, program.Path());
    EXPECT_EQ(l.Settings.FontFolders, std::vector<std::string>{program.Path()});
    EXPECT_EQ(l.Settings.FontFiles, std::vector<std::string>{program.File("default.chr")});
}

TEST(SaveSettingsAtExit, WritesEveryExitKeyInItsValueForm) {
    AppSettings s;
    s.GridX = 0.5;
    s.GridY = 1.23456;
    s.GridOn = false; // written by the main window when toggled, not at exit
    s.SelectedTextColor = 0xFF;
    s.GridColor = 0;
    s.DXFColor = -1;
    s.FontFolders = {"/f/one", "", "/f/two"};
    s.GCode.NCFileExt = "tap";
    s.GCode.DecimalPlaces = 3;
    s.GCode.ZRetract = 2;
    s.GCode.ZDepth = -0.05;
    s.GCode.Feedrate = 1234.567891;
    s.GCode.ArcROutput = FlagOn;
    s.GCode.ThreeAxisOutput = FlagOff;
    s.GCode.CuttingEndCode = "M5^MM9";
    s.GCode.GHeader = "%\r\nG21\r\n";
    MemorySettingsStore store;
    store.Write("Fonts", "Font Folder 09", "/stale");
    SaveSettingsAtExit(store, s);

    const std::map<std::pair<std::string, std::string>, std::string> expected = {
        {{"General", "Grid X"}, "0.5"},
        {{"General", "Grid Y"}, "1.235"},
        {{"Colors", "Background Color"}, "&HFFFFFF"},
        {{"Colors", "Zero Lines Color"}, "&H808080"},
        {{"Colors", "Text Color"}, "&HFF0000"},
        {{"Colors", "Selected Text Color"}, "&HFF"},
        {{"Colors", "Location Marker Color"}, "&HFF00"},
        {{"Colors", "Grid Color"}, "&H0"},
        {{"Colors", "DXF Color"}, "&HFFFFFFFF"},
        {{"Fonts", "Font Folder 01"}, "/f/one"},
        {{"Fonts", "Font Folder 02"}, "/f/two"},
        {{"G Code Settings", "NC File EXT"}, "tap"},
        {{"G Code Settings", "Decimal Places"}, "3"},
        {{"G Code Settings", "Z Retract"}, "2.00000"},
        {{"G Code Settings", "Z Approach"}, "0.20000"},
        {{"G Code Settings", "Z Top Of Material"}, "0.00000"},
        {{"G Code Settings", "Z Step"}, "0.02000"},
        {{"G Code Settings", "Z Depth"}, "-0.05000"},
        {{"G Code Settings", "Feedrate"}, "1234.56789"},
        {{"G Code Settings", "Plunge Rate"}, "5.00000"},
        {{"G Code Settings", "Cutting Start Code"}, ""},
        {{"G Code Settings", "Cutting End Code"}, "M5^MM9"},
        {{"G Code Settings", "Enable Z Step"}, "-1"},
        {{"G Code Settings", "Three Axis Output"}, "0"},
        {{"G Code Settings", "Incremental Output"}, "0"},
        {{"G Code Settings", "Arc IJ Absolute"}, "0"},
        {{"G Code Settings", "Arc R Output"}, "-1"},
        {{"G Code Settings", "GHeader"}, "%\r\nG21\r\n"},
        {{"G Code Settings", "GFooter"}, ""},
    };
    EXPECT_EQ(store.Values, expected);
}

TEST(SaveSettingsAtExit, StoresTheTravelOrderOnceSetAndThenKeepsItCurrent) {
    const std::string program = test::BuildProgramFolder();
    AppSettings s;
    MemorySettingsStore store;
    SaveSettingsAtExit(store, s);
    EXPECT_EQ(store.Read("G Code Settings", "Short Travel", "absent"), "absent");
    s.GCode.ShortTravel = FlagOn;
    SaveSettingsAtExit(store, s);
    EXPECT_EQ(store.Read("G Code Settings", "Short Travel", ""), "-1");
    EXPECT_EQ(Load(store, program).Settings.GCode.ShortTravel, FlagOn);
    s.GCode.ShortTravel = FlagOff;
    SaveSettingsAtExit(store, s);
    EXPECT_EQ(store.Read("G Code Settings", "Short Travel", ""), "0");
    EXPECT_EQ(Load(store, program).Settings.GCode.ShortTravel, FlagOff);
}

TEST(SaveSettingsAtExit, StoresTheMachineProfileAndLaserSettingsOnceSet) {
    const std::string program = test::BuildProgramFolder();
    AppSettings s;
    MemorySettingsStore store;
    SaveSettingsAtExit(store, s);
    const char* keys[] = {"Machine Profile", "Laser Power", "Laser Max Power",
                          "Laser Passes",    "Air Assist",  "Frame Power"};
    for (const char* key : keys) {
        EXPECT_EQ(store.Read("G Code Settings", key, "absent"), "absent") << key;
    }
    s.GCode.Profile = MachineProfile::GrblLaser;
    s.GCode.LaserPower = 650.5;
    s.GCode.LaserPasses = 3;
    s.GCode.AirAssist = FlagOn;
    SaveSettingsAtExit(store, s);
    EXPECT_EQ(store.Read("G Code Settings", "Machine Profile", ""), "GRBL laser");
    EXPECT_EQ(store.Read("G Code Settings", "Laser Passes", ""), "3");
    EXPECT_EQ(store.Read("G Code Settings", "Frame Power", "absent"), "absent");
    EXPECT_EQ(Load(store, program).Settings.GCode, s.GCode);
    // Back to the defaults: the keys now in the store follow; a name of a later version reads as
    // the generic profile.
    s.GCode = GCodeSettings{};
    SaveSettingsAtExit(store, s);
    EXPECT_EQ(store.Read("G Code Settings", "Machine Profile", ""), "LinuxCNC / generic");
    EXPECT_EQ(Load(store, program).Settings.GCode, s.GCode);
    store.Write("G Code Settings", "Machine Profile", "Marlin");
    EXPECT_EQ(Load(store, program).Settings.GCode.Profile, MachineProfile::Generic);
}

TEST(SaveSettingsAtExit, KeepsAtMost99FontFolders) {
    AppSettings s;
    for (int i = 0; i < 120; ++i) {
        s.FontFolders.push_back("/f/" + std::to_string(i));
    }
    MemorySettingsStore store;
    SaveSettingsAtExit(store, s);
    EXPECT_EQ(store.Read("Fonts", "Font Folder 99", ""), "/f/98");
    EXPECT_EQ(store.Read("Fonts", "Font Folder 100", "absent"), "absent");
}

} // namespace
} // namespace vexo
