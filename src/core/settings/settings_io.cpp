#include "core/settings/settings_io.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/common/user_folders.h"
#include "core/fonts/font_library.h"
#include "core/output/gcode_settings_keys.h"
#include "core/output/machine_profile.h"
#include "core/settings/stored_number.h"

namespace vexo {
namespace {

constexpr const char* General = "General";
constexpr const char* Colors = "Colors";
constexpr const char* Fonts = "Fonts";
constexpr const char* GCodeSection = "G Code Settings";
constexpr int MaxFontFolders = 99;

// "Font Folder 01" to "Font Folder 99".
std::string FontFolderKey(int number) {
    std::string digits = FormatInteger(number);
    return "Font Folder " + (digits.size() < 2 ? "0" + digits : digits);
}

// A stored number; an absent one, or one too large for a double, takes the default instead of
// stopping the program at start. An empty value is 0, as any text without a number.
double ReadNumber(const SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view defaultValue) {
    const std::optional<double> stored =
        ReadStoredNumber(store, section, key, EmptyStoredValue::Zero);
    return stored ? *stored : ParseNumber(defaultValue);
}

bool ReadFlag(const SettingsStore& store, std::string_view section, std::string_view key,
              std::string_view defaultValue) {
    return ReadNumber(store, section, key, defaultValue) != 0;
}

Flag16 ReadFlag16(const SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view defaultValue) {
    return ReadFlag(store, section, key, defaultValue) ? FlagOn : FlagOff;
}

// The stored text with "&" appended, read as a 32-bit whole number: "&HFF" is red (255), not the
// 16-bit -1 a bare "&HFFFF"-style value would give.
Colour ReadColour(const SettingsStore& store, std::string_view key, std::string_view defaultValue) {
    try {
        return ToInt32(ParseNumber(store.Read(Colors, key, defaultValue) + "&"));
    } catch (const std::overflow_error&) {
        return ToInt32(ParseNumber(std::string(defaultValue) + "&"));
    }
}

// "&H" + upper-case hexadecimal without leading zeros, of the 32 bits as stored.
std::string FormatColour(Colour colour) {
    return "&H" + FormatHex(static_cast<std::uint32_t>(colour));
}

std::string FormatFlag(bool on) {
    return on ? "-1" : "0";
}

// A value that is not finite is never written; the store keeps what it had.
void WriteNumber(SettingsStore& store, std::string_view section, std::string_view key, double value,
                 std::string_view pattern) {
    if (std::isfinite(value)) {
        store.Write(section, key, FormatNumber(value, pattern));
    }
}

void ReadFontFolders(const SettingsStore& store, AppSettings& settings) {
    settings.FontFolders.clear();
    for (int k = 1; k <= MaxFontFolders; ++k) {
        std::string folder = store.Read(Fonts, FontFolderKey(k), "");
        // The per-user folder stays listed before it exists: it is created when a font is saved.
        if (!folder.empty() && (PathExists(folder) || folder == UserFontFolder())) {
            settings.FontFolders.push_back(std::move(folder));
        }
    }
}

std::vector<std::string> DefaultFontFolders(const std::string& programFolder) {
    return {programFolder, JoinPath(programFolder, "Fonts"), UserFontFolder()};
}

// Never leaves FontFiles empty: the default folders are tried when the configured ones hold no
// font, and the default font is listed when nothing is found at all.
void FindFonts(AppSettings& settings) {
    if (settings.FontFolders.empty()) {
        settings.FontFolders = DefaultFontFolders(settings.ProgramFolder);
    }
    settings.FontFiles = ScanFonts(settings.FontFolders);
    if (settings.FontFiles.empty() && settings.FontFolders.front() != settings.ProgramFolder) {
        settings.FontFolders = DefaultFontFolders(settings.ProgramFolder);
        settings.FontFiles = ScanFonts(settings.FontFolders);
    }
    if (settings.FontFiles.empty()) {
        settings.FontFiles = {DefaultFontPath(settings.ProgramFolder)};
    }
    SortFontFiles(settings.FontFiles);
}

// A missing or unreadable value takes the default of an empty store: GCodeSettings' own.
void ReadGCodeSettings(const SettingsStore& store, GCodeSettings& g) {
    const GCodeSettings defaults;
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        switch (key.Value) {
        case GCodeValue::Integer:
            try {
                g.*key.Small = ToInt16(ReadNumber(store, GCodeSection, key.StoreKey,
                                                  FormatInteger(defaults.*key.Small)));
            } catch (const std::overflow_error&) {
                g.*key.Small = defaults.*key.Small;
            }
            break;
        case GCodeValue::Flag:
            g.*key.Small =
                ReadFlag16(store, GCodeSection, key.StoreKey, FormatFlag(defaults.*key.Small != 0));
            break;
        case GCodeValue::Number:
            g.*key.Number = ReadNumber(store, GCodeSection, key.StoreKey,
                                       FormatNumber(defaults.*key.Number, ""));
            break;
        case GCodeValue::Text:
        case GCodeValue::Code:
            g.*key.Text = store.Read(GCodeSection, key.StoreKey, defaults.*key.Text);
            break;
        case GCodeValue::Block:
            g.*key.Text =
                EnsureTrailingCRLF(store.Read(GCodeSection, key.StoreKey, defaults.*key.Text));
            break;
        case GCodeValue::Profile:
            // A name this program does not know (a store of a later version) keeps the default.
            g.*key.Choice = ParseProfileName(store.Read(GCodeSection, key.StoreKey, ""))
                                .value_or(defaults.*key.Choice);
            break;
        }
    }
}

void WriteGCodeSettings(SettingsStore& store, const GCodeSettings& g) {
    constexpr std::string_view Pattern = "####0.00000";
    for (const GCodeSettingsKey& key : GCodeSettingsKeys()) {
        // An option added later is stored once it is set, so a store that never used it keeps
        // exactly the keys it had.
        if (key.OnlyWhenSet && HoldsFileDefault(key, g) &&
            store.Read(GCodeSection, key.StoreKey, "").empty()) {
            continue;
        }
        switch (key.Value) {
        case GCodeValue::Integer:
            store.Write(GCodeSection, key.StoreKey, FormatInteger(g.*key.Small));
            break;
        case GCodeValue::Flag:
            store.Write(GCodeSection, key.StoreKey, FormatFlag(g.*key.Small != 0));
            break;
        case GCodeValue::Number:
            WriteNumber(store, GCodeSection, key.StoreKey, g.*key.Number, Pattern);
            break;
        case GCodeValue::Text:
        case GCodeValue::Code:
        case GCodeValue::Block:
            store.Write(GCodeSection, key.StoreKey, g.*key.Text);
            break;
        case GCodeValue::Profile:
            store.Write(GCodeSection, key.StoreKey, std::string(ProfileName(g.*key.Choice)));
            break;
        }
    }
}

} // namespace

void LoadSettings(const SettingsStore& store, const std::string& programFolder,
                  AppSettings& settings, StrokeFont& font) {
    settings.ProgramFolder = programFolder;
    // Numbers are always written with a point, whatever the locale (FormatNumber).
    settings.DecimalSeparator = ".";
    double places = ReadNumber(store, General, "Decimal Places", "4");
    settings.NumberPattern = NumberPatternFor(
        static_cast<int>(std::clamp(RoundHalfEven(places), -1.0, 1.0 * MaxNumberPatternDecimals)));

    ReadFontFolders(store, settings);
    FindFonts(settings);

    font.Path = store.Read(General, "Character File", DefaultFontPath(programFolder));
    // A start font that cannot be read leaves an empty table; the program starts all the same.
    static_cast<void>(LoadFont(font, font.Path));

    settings.GridOn = ReadFlag(store, General, "Grid On", "-1");
    settings.GridX = ReadNumber(store, General, "Grid X", "1");
    settings.GridY = ReadNumber(store, General, "Grid Y", "1");
    settings.SnapOn = ReadFlag(store, General, "Snap On", "-1");
    settings.BackgroundColor = ReadColour(store, "Background Color", "&HFFFFFF");
    settings.ZeroLinesColor = ReadColour(store, "Zero Lines Color", "&H808080");
    settings.TextColor = ReadColour(store, "Text Color", "&HFF0000");
    settings.SelectedTextColor = ReadColour(store, "Selected Text Color", "&HFF");
    settings.LocationMarkerColor = ReadColour(store, "Location Marker Color", "&HFF00");
    settings.GridColor = ReadColour(store, "Grid Color", "0");
    settings.DXFColor = ReadColour(store, "DXF Color", "&H808080");
    ReadGCodeSettings(store, settings.GCode);
}

void SaveSettingsAtExit(SettingsStore& store, const AppSettings& settings) {
    WriteNumber(store, General, "Grid X", settings.GridX, "###0.0##");
    WriteNumber(store, General, "Grid Y", settings.GridY, "###0.0##");

    store.Write(Colors, "Background Color", FormatColour(settings.BackgroundColor));
    store.Write(Colors, "Zero Lines Color", FormatColour(settings.ZeroLinesColor));
    store.Write(Colors, "Text Color", FormatColour(settings.TextColor));
    store.Write(Colors, "Selected Text Color", FormatColour(settings.SelectedTextColor));
    store.Write(Colors, "Location Marker Color", FormatColour(settings.LocationMarkerColor));
    store.Write(Colors, "Grid Color", FormatColour(settings.GridColor));
    store.Write(Colors, "DXF Color", FormatColour(settings.DXFColor));

    store.DeleteSection(Fonts);
    int number = 0;
    for (const std::string& folder : settings.FontFolders) {
        if (folder.empty() || number == MaxFontFolders) {
            continue;
        }
        store.Write(Fonts, FontFolderKey(++number), folder);
    }

    WriteGCodeSettings(store, settings.GCode);
}

} // namespace vexo
