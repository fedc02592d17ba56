/*
 * Tests for writing and reading G-code settings files. One group checks saving: the saved bytes
 * against a golden file, a save-and-load round trip, and the machine and laser keys being written
 * only once they are set. Another group loads through three entry points: LoadGCodeSettings reads
 * a path, LoadGCodeSettingsBytes reads memory, and LoadGCodeSettingsFile also refuses a file with
 * no known key. Those loads check lenient line reading, defaults for missing keys, and that a
 * failed load changes nothing. The last group checks which rule ValidateGCodeSettings reports
 * first. Each test writes into its own TempDir, so no test sees another's files.
 */
#include "core/output/gcode_settings_file.h"

#include <gtest/gtest.h>
#include <ostream>

#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::ReadBytes;
using test::TempDir;

// The comparison is byte for byte, so any change in spacing, line breaks or number format needs
// the data file changed too. The codes mix "^M" and CRLF, with and without a final break. The
// feedrate's large value with a fraction must also come out as plain decimals.
TEST(SaveGCodeSettings, WritesTheEighteenLinesOfTheGoldenFile) {
    TempDir dir;
    GCodeSettings s; // the defaults of an empty settings store
    s.GHeader = "%\r\nG90\r\n";
    s.GFooter = "M30\r\n";
    s.CuttingEndCode = "M05^M";
    s.CuttingStartCode = "M03\r\nG04 P1";
    s.ZDepth = -0.0000001; // plain decimals, never an exponent
    s.Feedrate = 1234567.125;
    ASSERT_TRUE(SaveGCodeSettings(dir.File("a.stg"), s).Ok());
    EXPECT_EQ(ReadBytes(dir.File("a.stg")), ReadBytes(test::DataFile("settings/saved.stg")));
}

// Sets the seventeen options such a file holds with the default profile. keysRead must be 17, so a
// default-profile save writes exactly that many keys.
TEST(LoadGCodeSettings, RoundTripsWhatWasSaved) {
    TempDir dir;
    GCodeSettings s;
    s.DecimalPlaces = 3;
    s.ZRetract = 5.25;
    s.ZApproach = 0.125;
    s.ZTopOfMaterial = -0.5;
    s.ZStep = 0.1;
    s.ZDepth = -1.75;
    s.Feedrate = 33.3;
    s.PlungeRate = 2.5;
    s.EnableZStep = FlagOff;
    s.ThreeAxisOutput = FlagOff;
    s.IncrementalOutput = FlagOn;
    s.ArcIJAbsolute = FlagOn;
    s.ArcROutput = FlagOn;
    s.CuttingEndCode = "M05\r\n";
    s.CuttingStartCode = "M03\r\nG04 P1\r\n";
    s.GHeader = "%\r\nG90\r\n";
    s.GFooter = "M30\r\n";
    ASSERT_TRUE(SaveGCodeSettings(dir.File("a.stg"), s).Ok());
    GCodeSettings loaded;
    Result<int> keysRead = LoadGCodeSettings(dir.File("a.stg"), loaded);
    ASSERT_TRUE(keysRead.Ok());
    EXPECT_EQ(keysRead.Value(), 17);
    EXPECT_EQ(loaded, s);
}

// A save with defaults holds no machine or laser line. Once the profile is GRBL laser, the six
// lines appear. The profile is written by its display name, and a flag as "-1 " with a trailing
// space.
TEST(SaveGCodeSettings, WritesTheMachineKeysOnlyOnceSetAndReadsThemBack) {
    TempDir dir;
    GCodeSettings s;
    ASSERT_TRUE(SaveGCodeSettings(dir.File("plain.stg"), s).Ok());
    EXPECT_EQ(ReadBytes(dir.File("plain.stg")).find("Machine"), std::string::npos);
    EXPECT_EQ(ReadBytes(dir.File("plain.stg")).find("Laser"), std::string::npos);

    s.Profile = MachineProfile::GrblLaser;
    s.LaserPower = 650.5;
    s.LaserMaxPower = 255;
    s.LaserPasses = 4;
    s.AirAssist = FlagOn;
    s.FramePower = 10;
    ASSERT_TRUE(SaveGCodeSettings(dir.File("laser.stg"), s).Ok());
    const std::string text = ReadBytes(dir.File("laser.stg"));
    for (const char* line : {"Machine Profile = GRBL laser\r\n", "Laser Power = 650.5\r\n",
                             "Laser Max Power = 255\r\n", "Laser Passes = 4\r\n",
                             "Air Assist = -1 \r\n", "Frame Power = 10\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    GCodeSettings loaded;
    ASSERT_TRUE(LoadGCodeSettings(dir.File("laser.stg"), loaded).Ok());
    EXPECT_EQ(loaded, s);
}

// Names match in any letter case, with spaces trimmed and "-" or "_" as the separator. LinuxCNC is
// accepted alone or with "/ generic".
TEST(LoadGCodeSettings, MachineProfileNamesAnyLetterCaseAndRefusesOthers) {
    const struct {
        const char* Value;
        MachineProfile Profile;
    } names[] = {{"grbl", MachineProfile::Grbl},
                 {"GRBL-laser", MachineProfile::GrblLaser},
                 {"  grbl_laser ", MachineProfile::GrblLaser},
                 {"LinuxCNC", MachineProfile::Generic},
                 {"linuxcnc / GENERIC", MachineProfile::Generic}};
    for (const auto& name : names) {
        GCodeSettings s;
        ASSERT_TRUE(
            LoadGCodeSettingsBytes(std::string("Machine Profile = ") + name.Value + "\r\n", s).Ok())
            << name.Value;
        EXPECT_EQ(s.Profile, name.Profile) << name.Value;
    }
    GCodeSettings s;
    s.Feedrate = 77;
    // The Feedrate line comes before the bad profile line, yet it is not applied, as the check at
    // the end shows.
    const Result<int> loaded =
        LoadGCodeSettingsBytes("Feedrate = 30\r\nMachine Profile = Mach3\r\n", s);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().Description().find("unknown machine profile \"Mach3\""),
              std::string::npos);
    // The refusal lists the accepted names, so a user can correct the file.
    EXPECT_NE(loaded.Error().Description().find("\"GRBL laser\""), std::string::npos);
    EXPECT_EQ(s.Feedrate, 77); // a failed load changes nothing
}

// A load resets each key the file lacks to a file default. Header and footer are kept from before.
// Fields the file defaults do not cover, such as ArcROutput, set on above, go back to the defaults
// of a fresh GCodeSettings.
TEST(LoadGCodeSettings, MissingKeysTakeTheFileDefaultsButHeaderAndFooterStay) {
    TempDir dir;
    GCodeSettings s;
    s.GHeader = "%\r\n";
    s.GFooter = "M30\r\n";
    s.ArcROutput = FlagOn;
    ASSERT_TRUE(LoadGCodeSettings(dir.Write("f.stg", "Feedrate = 30\r\n"), s).Ok());
    GCodeSettings expected;
    expected.DecimalPlaces = 4;
    expected.EnableZStep = FlagOff;
    expected.ThreeAxisOutput = FlagOn;
    expected.ZRetract = 1.0;
    expected.ZApproach = 0.1;
    expected.ZTopOfMaterial = 0;
    expected.ZStep = 1.0;
    expected.ZDepth = 0;
    expected.PlungeRate = 5;
    expected.Feedrate = 30;
    expected.GHeader = "%\r\n";
    expected.GFooter = "M30\r\n";
    EXPECT_EQ(s, expected);
}

// Field is a pointer to a double member, so one table checks different options through s.*Field.
// Name becomes the gtest test name, so it must be a valid identifier.
struct LoadCase {
    const char* Name;
    const char* File;
    double GCodeSettings::*Field;
    double Expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.Name;
}

class LoadNumber : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadNumber, ReadsTheValue) {
    TempDir dir;
    GCodeSettings s;
    ASSERT_TRUE(LoadGCodeSettings(dir.Write("a.stg", GetParam().File), s).Ok());
    EXPECT_EQ(s.*GetParam().Field, GetParam().Expected);
}

// The value reader takes the first number in the value, skipping text before it and ignoring text
// after. A line with no key or an unknown key is ignored, and the load still succeeds. Z Step then
// keeps its file default of 1.0. A lone "\r" also ends a line.
INSTANTIATE_TEST_SUITE_P(
    Lines, LoadNumber,
    testing::Values(
        // Keys in any case with any spaces around them and around the "=".
        LoadCase{"KeyLowerCaseNoSpaces", "  z retract=7.5\r\n", &GCodeSettings::ZRetract, 7.5},
        LoadCase{"NegativeValue", "Z Depth = -0.05\r\n", &GCodeSettings::ZDepth, -0.05},
        LoadCase{"NumberThenUnit", "Feedrate = 12 mm/min\r\n", &GCodeSettings::Feedrate, 12},
        LoadCase{"TextBeforeNumber", "Feedrate = about 15\r\n", &GCodeSettings::Feedrate, 15},
        LoadCase{"LaterLineWins", "Z Step = 0.5\nZ Step = 0.25\n", &GCodeSettings::ZStep, 0.25},
        LoadCase{"ValueWithEquals", "Z Step = =0.3\r\n", &GCodeSettings::ZStep, 0.3},
        LoadCase{"LineStartingWithEquals", "=Z Step = 3\r\n", &GCodeSettings::ZStep, 1.0},
        LoadCase{"UnknownKey", "Z Steps = 3\r\n", &GCodeSettings::ZStep, 1.0},
        LoadCase{"LoneCrLineEnds", "Z Step = 3\rFeedrate = 9\r", &GCodeSettings::Feedrate, 9}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(LoadGCodeSettings, DecimalPlacesRoundHalfToEvenAndFlagsNeedANumber) {
    TempDir dir;
    GCodeSettings s;
    ASSERT_TRUE(LoadGCodeSettings(dir.Write("a.stg", "Decimal Places = 2.5\r\nThree Axis Output = "
                                                     "yes\r\nArc R Output = 7\r\n"),
                                  s)
                    .Ok());
    EXPECT_EQ(s.DecimalPlaces, 2);
    EXPECT_EQ(s.ThreeAxisOutput, FlagOff);
    EXPECT_EQ(s.ArcROutput, FlagOn);
    ASSERT_TRUE(LoadGCodeSettings(dir.Write("b.stg", "Decimal Places = 3.5\r\n"), s).Ok());
    EXPECT_EQ(s.DecimalPlaces, 4);
}

// Saving turns each CRLF into "^M" and keeps the final one. Loading adds a final CRLF when the
// value lacks it.
TEST(LoadGCodeSettings, TwoLineHeaderIsCodedWithCaretMAndGainsAFinalLineBreak) {
    TempDir dir;
    GCodeSettings s;
    s.GHeader = "G90\r\nG21\r\n";
    ASSERT_TRUE(SaveGCodeSettings(dir.File("a.stg"), s).Ok());
    EXPECT_NE(ReadBytes(dir.File("a.stg")).find("\r\nG Code Header = G90^MG21^M\r\n"),
              std::string::npos);
    GCodeSettings loaded;
    ASSERT_TRUE(LoadGCodeSettings(dir.Write("b.stg", "G Code Header = G90^MG21\r\n"), loaded).Ok());
    EXPECT_EQ(loaded.GHeader, "G90\r\nG21\r\n");
}

// Both a missing path and an empty path report NotFound. An out-of-range Decimal Places is an
// Input error, and a directory path is one too. The load is all or nothing: s must equal the
// snapshot after every failure.
TEST(LoadGCodeSettings, MissingFileChangesNothingAndAFailedLoadChangesNothing) {
    TempDir dir;
    GCodeSettings s;
    s.GHeader = "old\r\n";
    const GCodeSettings before = s;
    EXPECT_EQ(LoadGCodeSettings(dir.File("missing.stg"), s).Error().Kind(), StatusKind::NotFound);
    EXPECT_EQ(LoadGCodeSettings("", s).Error().Kind(), StatusKind::NotFound);
    // The header line comes before the failing line; it is not taken over either.
    Result<int> result = LoadGCodeSettings(
        dir.Write("bad.stg", "G Code Header = new\r\nDecimal Places = 40000\r\n"), s);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error().Kind(), StatusKind::Input);
    EXPECT_EQ(result.Error().Description(), "Overflow");
    EXPECT_EQ(s, before);
    EXPECT_EQ(LoadGCodeSettings(dir.Path(), s).Error().Kind(), StatusKind::Input);
    EXPECT_EQ(s, before);
}

// Unlike LoadGCodeSettings, which accepts a file whose lines name no known key, this entry point
// refuses it as Unsupported. The same applies to an empty file. The error carries the path, and
// one known key is enough to load.
TEST(LoadGCodeSettingsFile, AFileWithoutAKnownKeyIsRefusedAndChangesNothing) {
    TempDir dir;
    GCodeSettings s;
    s.Feedrate = 77;
    const GCodeSettings before = s;
    for (const std::string& path :
         {dir.Write("notes.stg", "shopping list\r\nmilk = 2\r\n"), dir.Write("empty.stg", "")}) {
        const Status loaded = LoadGCodeSettingsFile(path, s);
        EXPECT_EQ(loaded.Kind(), StatusKind::Unsupported) << path;
        EXPECT_EQ(loaded.Description(), "no G-code settings in the file: a settings file holds "
                                        "lines such as \"Feedrate = 25\", one option a line");
        EXPECT_EQ(loaded.File(), path);
        EXPECT_EQ(s, before);
    }
    EXPECT_EQ(LoadGCodeSettingsFile(dir.File("missing.stg"), s).Kind(), StatusKind::NotFound);
    ASSERT_TRUE(LoadGCodeSettingsFile(dir.Write("one.stg", "Feedrate = 30\r\n"), s).Ok());
    EXPECT_EQ(s.Feedrate, 30);
}

// Each text is loaded both ways, into separate fresh settings. Success, key count or error text,
// and the resulting settings must all agree. The texts include an empty one, mixed line ends, an
// overflow and lines without keys.
TEST(LoadGCodeSettings, BytesInMemoryLoadAsTheSameFileDoes) {
    TempDir dir;
    for (const std::string text :
         {"", "Feedrate = 30\rZ Depth = -1.5\nG Code Header = G90^MG21\r\n",
          "Decimal Places = 40000\r\n", "no keys\r\n= 5\r\n"}) {
        GCodeSettings fromFile;
        GCodeSettings fromMemory;
        const Result<int> file = LoadGCodeSettings(dir.Write("a.stg", text), fromFile);
        const Result<int> memory = LoadGCodeSettingsBytes(text, fromMemory);
        EXPECT_EQ(memory.Ok(), file.Ok()) << text;
        if (file && memory) {
            EXPECT_EQ(memory.Value(), file.Value()) << text;
        } else if (!file && !memory) {
            EXPECT_EQ(memory.Error().Description(), file.Error().Description());
        }
        EXPECT_EQ(fromMemory, fromFile) << text;
    }
}

// The settings change is applied to the defaults; Message holds the exact description expected.
struct ValidationCase {
    const char* Name;
    void (*Change)(GCodeSettings&);
    const char* Message; // nullptr: valid
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.Name;
}

class Validation : public testing::TestWithParam<ValidationCase> {};

// Only the first failing rule is reported, so a case that breaks two rules expects the one checked
// earlier.
TEST_P(Validation, GivesTheFirstFailingRule) {
    GCodeSettings s; // valid: retract 2, approach 0.2, depth -0.05, multiple passes on
    GetParam().Change(s);
    const Status status = ValidateGCodeSettings(s);
    if (GetParam().Message == nullptr) {
        EXPECT_TRUE(status.Ok()) << status.Description();
    } else {
        ASSERT_FALSE(status.Ok());
        EXPECT_EQ(status.Kind(), StatusKind::Input);
        EXPECT_EQ(status.Description(), GetParam().Message);
    }
}

// One message covers every Z-level break. The cases need retract at or above approach, depth not
// above approach, and the material top not above approach. The top may lie below the depth.
constexpr const char* OutOfOrder = "The Z axis settings are out of order";

INSTANTIATE_TEST_SUITE_P(
    Rules, Validation,
    testing::Values(
        ValidationCase{"Defaults", [](GCodeSettings&) {}, nullptr},
        ValidationCase{"ApproachEqualToRetract", [](GCodeSettings& s) { s.ZApproach = 2; },
                       nullptr},
        ValidationCase{"ApproachAboveRetract",
                       [](GCodeSettings& s) {
                           // Approach 0.2 above retract 0.1 breaks the order.
                           s.ZRetract = 0.1;
                           s.ZApproach = 0.2;
                       },
                       OutOfOrder},
        ValidationCase{"DepthAboveApproach", [](GCodeSettings& s) { s.ZDepth = 0.3; }, OutOfOrder},
        ValidationCase{"ZeroStepWithPasses", [](GCodeSettings& s) { s.ZStep = 0; },
                       "Z Step value must be greater than zero"},
        ValidationCase{"ZeroStepWithoutPasses",
                       [](GCodeSettings& s) {
                           // Zero step passes only because multiple passes are off.
                           s.ZStep = 0;
                           s.EnableZStep = FlagOff;
                       },
                       nullptr},
        ValidationCase{"TopAboveApproach", [](GCodeSettings& s) { s.ZTopOfMaterial = 0.5; },
                       OutOfOrder},
        ValidationCase{"TopBelowDepth", [](GCodeSettings& s) { s.ZTopOfMaterial = -1; }, nullptr},
        // Order: the Z levels are checked before the rates.
        ValidationCase{"OrderBeforePlunge",
                       [](GCodeSettings& s) {
                           // Both the depth and the plunge rate break a rule, and the order
                           // message wins.
                           s.ZDepth = 5;
                           s.PlungeRate = 0;
                       },
                       OutOfOrder},
        ValidationCase{"ZeroPlunge", [](GCodeSettings& s) { s.PlungeRate = 0; },
                       "The plunge rate must be greater than zero"},
        ValidationCase{"ZeroPlungeTwoAxis",
                       [](GCodeSettings& s) {
                           s.PlungeRate = 0;
                           s.ZDepth = 5; // no Z level is tested in two-axis output
                           s.ThreeAxisOutput = FlagOff;
                       },
                       nullptr},
        ValidationCase{"ZeroFeedTwoAxis",
                       [](GCodeSettings& s) {
                           // The feedrate is still checked in two-axis output, unlike the Z levels
                           // and plunge rate.
                           s.Feedrate = 0;
                           s.ThreeAxisOutput = FlagOff;
                       },
                       "The feedrate must be greater than zero"},
        // A laser has no Z: its levels and plunge rate are not tested, its power and passes are.
        ValidationCase{"LaserIgnoresZ",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::GrblLaser;
                           s.ZDepth = 5;
                           s.PlungeRate = 0;
                       },
                       nullptr},
        ValidationCase{"LaserPowerAtItsBounds",
                       [](GCodeSettings& s) {
                           // Both ends are inclusive: a power equal to the maximum and a frame
                           // power of 0 pass.
                           s.Profile = MachineProfile::GrblLaser;
                           s.LaserMaxPower = 255;
                           s.LaserPower = 255;
                           s.FramePower = 0;
                       },
                       nullptr},
        ValidationCase{"LaserPowerAboveMax",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::GrblLaser;
                           s.LaserPower = 1000.5;
                       },
                       "The laser power must be from 0 to the maximum laser power"},
        ValidationCase{"LaserMaxPowerZero",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::GrblLaser;
                           s.LaserMaxPower = 0;
                       },
                       "The maximum laser power must be greater than zero"},
        ValidationCase{"FramePowerNegative",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::GrblLaser;
                           s.FramePower = -1;
                       },
                       "The frame power must be from 0 to the maximum laser power"},
        ValidationCase{"LaserPassesZero",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::GrblLaser;
                           s.LaserPasses = 0;
                       },
                       "The number of laser passes must be from 1 to 100"},
        ValidationCase{"LaserPowerUncheckedForARouter",
                       [](GCodeSettings& s) {
                           // The laser values are checked only for the laser profile, so a
                           // negative power passes for GRBL.
                           s.Profile = MachineProfile::Grbl;
                           s.LaserPower = -5;
                       },
                       nullptr},
        // Codes: GRBL's refusals name the code, its line and why; other controllers take any.
        ValidationCase{"PercentHeaderForGrbl",
                       [](GCodeSettings& s) {
                           // Lines count from 1 and are quoted without their line break. The
                           // message's two sentences are joined by "\r\n".
                           s.Profile = MachineProfile::Grbl;
                           s.GHeader = "G21\r\n%\r\n";
                       },
                       "The G-Code Header cannot run on GRBL: line 2, \"%\".\r\nGRBL has no \"%\" "
                       "program marker; delete the line."},
        ValidationCase{"PercentHeaderForLinuxCNC",
                       [](GCodeSettings& s) { s.GHeader = "%\r\nG90.1\r\n"; }, nullptr},
        ValidationCase{"CuttingCodesOnlyWhereWritten",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::Grbl;
                           // With three-axis output left on, this M6 passes, yet an M6 fails in
                           // the next case, where three-axis output is off.
                           s.CuttingStartCode = "M6";
                       },
                       nullptr},
        ValidationCase{"ToolChangeInATwoAxisStartCode",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::Grbl;
                           s.ThreeAxisOutput = FlagOff;
                           s.CuttingStartCode = "M3^MT2 M6^M";
                       },
                       "The cutting start code cannot run on GRBL: line 2, \"T2 M6\".\r\nGRBL "
                       "has no tool change (M6); change the tool before the job and delete the "
                       "word."},
        ValidationCase{"ZInALaserFooter",
                       [](GCodeSettings& s) {
                           s.Profile = MachineProfile::GrblLaser;
                           // A Z word in a laser code is refused, and the message still names the
                           // controller as GRBL.
                           s.GFooter = "G0 Z10\r\n";
                       },
                       "The G-Code Footer cannot run on GRBL: line 1, \"G0 Z10\".\r\nThe GRBL "
                       "laser profile moves no Z axis; set the focus on the machine and delete "
                       "the Z word."}),
    [](const auto& param) { return std::string(param.param.Name); });

} // namespace
} // namespace vexo
