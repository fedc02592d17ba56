#include "core/output/gcode_settings_file.h"

#include <exception>
#include <string_view>

#include "core/common/atomic_file_writer.h"
#include "core/common/number_format.h"
#include "core/common/number_runs.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/common/text_file.h"

namespace vexo {

namespace {

constexpr std::string_view Title = "[VEXOGRAPH G-CODE EXPORT SETTINGS]";

// General decimal text, up to 15 significant digits, never an exponent.
std::string NumberText(double value) {
    return FormatNumber(value, "");
}

// Print form of a flag: a blank before a value that is not negative, a blank after every value.
std::string FlagText(Flag16 flag) {
    return flag != FlagOff ? "-1 " : " 0 ";
}

// The number scanner of settings files: the first run of number characters, read as a number.
double ScanNumber(std::string_view value) {
    return NumberRuns(value).Next();
}

Flag16 ScanFlag(std::string_view value) {
    return ScanNumber(value) != 0 ? FlagOn : FlagOff;
}

std::string CodeValue(std::string_view value) {
    return EnsureTrailingCRLF(DecodeCaretM(value));
}

// The defaults of keys that a settings file lacks (not those of an empty settings store).
GCodeSettings FileDefaults(const GCodeSettings& current) {
    GCodeSettings d;
    d.NCFileExt = current.NCFileExt;
    d.DecimalPlaces = 4;
    d.EnableZStep = FlagOff;
    d.ThreeAxisOutput = FlagOn;
    d.IncrementalOutput = FlagOff;
    d.ArcIJAbsolute = FlagOff;
    d.ArcROutput = FlagOff;
    d.ZRetract = 1.0;
    d.ZApproach = 0.1;
    d.ZTopOfMaterial = 0;
    d.ZStep = 1.0;
    d.ZDepth = 0;
    d.PlungeRate = 5;
    d.Feedrate = 10;
    d.GHeader = current.GHeader;
    d.GFooter = current.GFooter;
    return d;
}

// Applies one "KEY = value" pair; false for a key this file format does not know.
bool ApplyKey(const std::string& key, std::string_view value, GCodeSettings& s) {
    if (key == "DECIMAL PLACES") {
        s.DecimalPlaces = ToInt16(ScanNumber(value));
    } else if (key == "Z RETRACT") {
        s.ZRetract = ScanNumber(value);
    } else if (key == "Z APPROACH") {
        s.ZApproach = ScanNumber(value);
    } else if (key == "Z TOP OF MATERIAL") {
        s.ZTopOfMaterial = ScanNumber(value);
    } else if (key == "Z STEP") {
        s.ZStep = ScanNumber(value);
    } else if (key == "Z DEPTH") {
        s.ZDepth = ScanNumber(value);
    } else if (key == "ENABLE Z STEP") {
        s.EnableZStep = ScanFlag(value);
    } else if (key == "FEEDRATE") {
        s.Feedrate = ScanNumber(value);
    } else if (key == "PLUNGE RATE") {
        s.PlungeRate = ScanNumber(value);
    } else if (key == "THREE AXIS OUTPUT") {
        s.ThreeAxisOutput = ScanFlag(value);
    } else if (key == "INCREMENTAL OUTPUT") {
        s.IncrementalOutput = ScanFlag(value);
    } else if (key == "ARC IJ ABSOLUTE") {
        s.ArcIJAbsolute = ScanFlag(value);
    } else if (key == "ARC R OUTPUT") {
        s.ArcROutput = ScanFlag(value);
    } else if (key == "CUTTING END CODE") {
        s.CuttingEndCode = CodeValue(value);
    } else if (key == "CUTTING START CODE") {
        s.CuttingStartCode = CodeValue(value);
    } else if (key == "G CODE HEADER") {
        s.GHeader = CodeValue(value);
    } else if (key == "G CODE FOOTER") {
        s.GFooter = CodeValue(value);
    } else {
        return false;
    }
    return true;
}

} // namespace

WriteResult SaveGCodeSettings(const std::string& path, const GCodeSettings& s) {
    std::string text;
    auto line = [&text](std::string_view key, std::string_view value) {
        text += key;
        text += " = ";
        text += value;
        text += CRLF;
    };
    text += Title;
    text += CRLF;
    try {
        line("Decimal Places", FormatInteger(s.DecimalPlaces));
        line("Z Retract", NumberText(s.ZRetract));
        line("Z Approach", NumberText(s.ZApproach));
        line("Z Top Of Material", NumberText(s.ZTopOfMaterial));
        line("Z Step", NumberText(s.ZStep));
        line("Z Depth", NumberText(s.ZDepth));
        line("Feedrate", NumberText(s.Feedrate));
        line("Plunge Rate", NumberText(s.PlungeRate));
    } catch (const std::exception& error) {
        return WriteResult::Fail(WriteFailure::Generator, error.what());
    }
    line("Enable Z Step", FlagText(s.EnableZStep));
    line("Three Axis Output", FlagText(s.ThreeAxisOutput));
    line("Incremental Output", FlagText(s.IncrementalOutput));
    line("Arc IJ Absolute", FlagText(s.ArcIJAbsolute));
    line("Arc R Output", FlagText(s.ArcROutput));
    line("Cutting End Code", EncodeCaretM(s.CuttingEndCode));
    line("Cutting Start Code", EncodeCaretM(s.CuttingStartCode));
    line("G Code Header", EncodeCaretM(s.GHeader));
    line("G Code Footer", EncodeCaretM(s.GFooter));
    std::string error;
    if (!WriteFileAtomically(path, text, &error)) {
        return WriteResult::Fail(WriteFailure::Output, error);
    }
    return WriteResult::Success();
}

SettingsLoadResult LoadGCodeSettings(const std::string& path, GCodeSettings& settings) {
    if (path.empty() || !PathExists(path)) {
        return {SettingsLoad::NoFile, 0, "no such file"};
    }
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return {SettingsLoad::Failed, 0, "cannot open the file"};
    }
    SettingsLoadResult result;
    GCodeSettings loaded = FileDefaults(settings);
    std::string line;
    try {
        while (reader.Next(line)) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos || equals == 0) {
                continue;
            }
            const std::string key =
                TrimBlanks(ToUpperAscii(std::string_view(line).substr(0, equals)));
            const std::string value = TrimBlanks(std::string_view(line).substr(equals + 1));
            if (ApplyKey(key, value, loaded)) {
                ++result.KeysRead;
            }
        }
    } catch (const std::exception& error) {
        return {SettingsLoad::Failed, result.KeysRead, error.what()};
    }
    if (reader.Failed()) {
        return {SettingsLoad::Failed, result.KeysRead, "the file cannot be read"};
    }
    settings = std::move(loaded);
    result.Outcome = SettingsLoad::Loaded;
    return result;
}

std::optional<std::string> ValidateGCodeSettings(const GCodeSettings& s) {
    constexpr const char* OutOfOrder = "The Z axis settings are out of order";
    if (s.ThreeAxisOutput != FlagOff) {
        if (s.ZDepth > s.ZApproach || s.ZDepth > s.ZRetract || s.ZApproach > s.ZRetract) {
            return OutOfOrder;
        }
        if (s.EnableZStep != FlagOff) {
            if (!(s.ZStep > 0)) {
                return "Z Step value must be greater than zero";
            }
            if (s.ZTopOfMaterial > s.ZApproach || s.ZTopOfMaterial > s.ZRetract) {
                return OutOfOrder;
            }
        }
        if (!(s.PlungeRate > 0)) {
            return "The plunge rate must be greater than zero";
        }
    }
    if (!(s.Feedrate > 0)) {
        return "The feedrate must be greater than zero";
    }
    return std::nullopt;
}

} // namespace vexo
