// Options set by name (--set KEY=VALUE): values checked against each key's kind and range, and
// every key of the list round-tripping through a settings file that holds them all.
#include "core/output/gcode_setting_assignment.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "core/common/number_format.h"
#include "core/output/gcode_settings_file.h"
#include "core/output/gcode_settings_help.h"

namespace vexo {
namespace {

// One --set text that must parse, paired with the whole settings expected after applying it to
// defaults. Comparing whole structs also proves that no other option moved.
struct AcceptedCase {
    const char* Text;
    GCodeSettings Expected; // starting from the defaults
};

// Runs the change on a default-constructed GCodeSettings, so each case names only the field it
// alters. A captureless lambda converts to this function pointer.
GCodeSettings With(void (*change)(GCodeSettings&)) {
    GCodeSettings s;
    change(s);
    return s;
}

// gtest calls this to name a failing parameter, so the output shows the assignment text instead of
// the struct's raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.Text;
}

class AcceptedAssignment : public testing::TestWithParam<AcceptedCase> {};

// The ASSERT stops the test before Value() is read from a failed result. The description is
// printed so a refused case shows why. Each run applies to fresh defaults.
TEST_P(AcceptedAssignment, SetsTheOption) {
    const Result<GCodeSettingAssignment> parsed = ParseGCodeSettingAssignment(GetParam().Text);
    ASSERT_TRUE(parsed.Ok()) << parsed.Error().Description();
    GCodeSettings s;
    ApplyGCodeSettingAssignment(parsed.Value(), s);
    EXPECT_EQ(s, GetParam().Expected);
}

// A text value gains a final "\r\n" when it lacks one, and a lone "\n" becomes "\r\n": "G21^MM3
// S10000" gives "G21\r\nM3 S10000\r\n". Only the first "=" splits key from value. "2.0" counts as
// a whole number while "2.5" is refused below. An empty header yields the default settings.
INSTANTIATE_TEST_SUITE_P(
    Values, AcceptedAssignment,
    testing::Values(
        // Keys in any letter case, blanks around key and value ignored.
        AcceptedCase{"  z depth = -0.3 ", With([](GCodeSettings& s) { s.ZDepth = -0.3; })},
        AcceptedCase{"Feedrate=+600", With([](GCodeSettings& s) { s.Feedrate = 600; })},
        // The range's ends: Most included, an excluded Least just above it.
        AcceptedCase{"Z Retract=10000", With([](GCodeSettings& s) { s.ZRetract = 10000; })},
        AcceptedCase{"Z Step=0.0001", With([](GCodeSettings& s) { s.ZStep = 0.0001; })},
        AcceptedCase{"Decimal Places=5", With([](GCodeSettings& s) { s.DecimalPlaces = 5; })},
        AcceptedCase{"Decimal Places=2.0", With([](GCodeSettings& s) { s.DecimalPlaces = 2; })},
        // Flags as the file writes them, and as words.
        AcceptedCase{"Enable Z Step=0", With([](GCodeSettings& s) { s.EnableZStep = FlagOff; })},
        AcceptedCase{"Arc R Output=On", With([](GCodeSettings& s) { s.ArcROutput = FlagOn; })},
        AcceptedCase{"Short Travel=1", With([](GCodeSettings& s) { s.ShortTravel = FlagOn; })},
        AcceptedCase{"three axis output=false",
                     With([](GCodeSettings& s) { s.ThreeAxisOutput = FlagOff; })},
        // Texts: "^M" and real line breaks alike, UTF-8 taken into Windows-1252, and "=" kept.
        AcceptedCase{"G Code Header=G21^MM3 S10000",
                     With([](GCodeSettings& s) { s.GHeader = "G21\r\nM3 S10000\r\n"; })},
        AcceptedCase{"G Code Footer=M5\nM2\r\n",
                     With([](GCodeSettings& s) { s.GFooter = "M5\r\nM2\r\n"; })},
        AcceptedCase{"Cutting Start Code=(Müller) #1=2",
                     With([](GCodeSettings& s) { s.CuttingStartCode = "(M\xFCller) #1=2\r\n"; })},
        AcceptedCase{"G Code Header=", With([](GCodeSettings&) {})}));

// Reason is compared whole with EXPECT_EQ, so any change in a message's wording or its key list
// must be made here too.
struct RefusedCase {
    const char* Text;
    const char* Reason; // the whole description
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.Text;
}

class RefusedAssignment : public testing::TestWithParam<RefusedCase> {};

// A refusal must be an Input error, not some other kind, with the exact text that names the key
// and its allowed values.
TEST_P(RefusedAssignment, SaysWhatIsAllowed) {
    const Result<GCodeSettingAssignment> parsed = ParseGCodeSettingAssignment(GetParam().Text);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Error().Kind(), StatusKind::Input);
    EXPECT_EQ(parsed.Error().Description(), GetParam().Reason);
}

// Non-numbers, numbers with trailing text, exponents and empty values are refused, even "1e3",
// whose value lies in range. Bad UTF-8 gets its own message, distinct from a character
// Windows-1252 lacks. Feedrate excludes 0, while Z Depth includes both ends.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedAssignment,
    testing::Values(
        RefusedCase{"Feedrate 30", "expected KEY=VALUE, for example \"Feedrate=30\""},
        RefusedCase{"Feedrate=abc",
                    "Feedrate takes a number above 0, up to 100000 (drawing units per minute)"},
        // Slips a leading-number reader would take as 0, 12 or 1.
        RefusedCase{"Feedrate=0",
                    "Feedrate takes a number above 0, up to 100000 (drawing units per minute)"},
        RefusedCase{"Z Depth=12mm", "Z Depth takes a number from -10000 to 10000 (drawing units)"},
        RefusedCase{"Z Depth=1e3", "Z Depth takes a number from -10000 to 10000 (drawing units)"},
        RefusedCase{"Z Depth=-10000.5",
                    "Z Depth takes a number from -10000 to 10000 (drawing units)"},
        RefusedCase{"Z Depth=", "Z Depth takes a number from -10000 to 10000 (drawing units)"},
        RefusedCase{"Decimal Places=2.5", "Decimal Places takes a whole number from 1 to 5"},
        RefusedCase{"Decimal Places=6", "Decimal Places takes a whole number from 1 to 5"},
        RefusedCase{"Enable Z Step=maybe", "Enable Z Step takes -1 (on) or 0 (off)"},
        RefusedCase{"G Code Header=(\xC5\x81\xC3\xB3\x64\xC5\xBA)",
                    "G Code Header cannot hold the character U+0141: settings files hold "
                    "Windows-1252 text"},
        RefusedCase{"G Code Header=(\xFC)", "the value of G Code Header is not UTF-8 text"},
        // Store-only keys are not settings-file keys.
        RefusedCase{"NC File EXT=tap",
                    "unknown G-code settings key \"NC File EXT\"; the keys are Decimal Places, "
                    "Z Retract, Z Approach, Z Top Of Material, Z Step, Z Depth, Feedrate, "
                    "Plunge Rate, Enable Z Step, Three Axis Output, Incremental Output, Arc IJ "
                    "Absolute, Arc R Output, Cutting End Code, Cutting Start Code, Short Travel, "
                    "Global Travel Order, Machine Profile, Laser Power, Laser Max Power, Laser "
                    "Passes, Air Assist, Frame Power, G Code Header, G Code Footer"},
        RefusedCase{"Machine Profile=Mach3",
                    "Machine Profile takes a machine profile: LinuxCNC / generic, GRBL or GRBL "
                    "laser"},
        RefusedCase{"Laser Passes=0", "Laser Passes takes a whole number from 1 to 100"}));

// A value that differs from the store's default and lies in the key's range, typed as a user
// would: so every key, also one added later, is set, written and read back.
std::string OtherValue(const GCodeSettingsKey& key) {
    // Integers take Least, or Most when the default already prints as Least: for a 1..100 key
    // whose default text is "1", "100" results. Numbers take Most/8, e.g. 100000 gives "12500".
    // Texts embed their own key, so every text key gets its own value. A profile value equal to
    // the default would be caught by EXPECT_NE in the test below.
    switch (key.Value) {
    case GCodeValue::Integer:
        return FormatInteger(static_cast<long long>(
            StoreDefaultText(key) == FormatInteger(static_cast<long long>(key.Least)) ? key.Most
                                                                                      : key.Least));
    case GCodeValue::Number:
        return FormatNumber(key.Most / 8, "");
    case GCodeValue::Flag:
        return StoreDefaultText(key) == "0" ? "on" : "off";
    case GCodeValue::Text:
    case GCodeValue::Code:
    case GCodeValue::Block:
        return std::string(key.FileKey) + "^M(second line)";
    case GCodeValue::Profile:
        return "grbl laser";
    }
    return {};
}

// Assignments accumulate in one settings object. Keys with an empty FileKey are store-only and
// have no --set form, so they are skipped.
TEST(GCodeSettingAssignment, EveryKeyRoundTripsThroughACompleteSettingsFile) {
    GCodeSettings set;
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        if (key.FileKey.empty()) {
            continue;
        }
        const GCodeSettings before = set;
        const std::string text = std::string(key.FileKey) + "=" + OtherValue(key);
        const Result<GCodeSettingAssignment> parsed = ParseGCodeSettingAssignment(text);
        ASSERT_TRUE(parsed.Ok()) << text << ": " << parsed.Error().Description();
        ApplyGCodeSettingAssignment(parsed.Value(), set);
        // Fails when a value equals that key's default, so the assignment changed nothing.
        EXPECT_NE(set, before) << text;
    }

    // Every forces all file keys out, including ones left out when off, so the load below must
    // find each one.
    const std::string file = GCodeSettingsFileText(set, SettingsFileKeys::Every);
    GCodeSettings loaded;
    // Loading into fresh defaults, so an unread key would leave a default and break the equality.
    const Result<int> keysRead = LoadGCodeSettingsBytes(file, loaded);
    ASSERT_TRUE(keysRead.Ok());
    EXPECT_EQ(loaded, set);
    int fileKeys = 0;
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        fileKeys += key.FileKey.empty() ? 0 : 1;
    }
    // The count of keys read must equal the number of keys with a FileKey.
    EXPECT_EQ(keysRead.Value(), fileKeys);

    // As the editor saves them, options added later are left out while off.
    GCodeSettings plain;
    // A flag is written as its number padded with spaces, "0" here for off.
    EXPECT_NE(GCodeSettingsFileText(plain, SettingsFileKeys::Every).find("Short Travel =  0 \r\n"),
              std::string::npos);
    EXPECT_EQ(GCodeSettingsFileText(plain).find("Short Travel"), std::string::npos);
}

} // namespace
} // namespace vexo
