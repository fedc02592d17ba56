// --settings: the G-code settings a conversion would use, printed as a settings file, or written
// to one with --set, so a machine without a display can keep and change its settings.
#include <exception>
#include <string>

#include "core/cli/command_modes.h"
#include "core/common/paths.h"
#include "core/output/gcode_settings_file.h"

namespace vexo {

namespace {

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int RunSettings(CommandLineArgs args, CommandLineEnvironment& env) {
    if (args.size() > 1) {
        return ReportUsageError(env, "too many arguments for --settings: " + args[1]);
    }
    if (args.size() == 1 && args[0].empty()) {
        return ReportUsageError(env, "--settings needs a settings file name or none");
    }
    const std::string path = args.empty() ? std::string() : args[0];
    const bool writing = !path.empty() && !env.SettingOverrides.empty();

    // The file's options over the stored ones, as -QUIETCONVERT takes them.
    GCodeSettings settings = env.Settings.GCode;
    if (!path.empty()) {
        if (PathExists(path)) {
            if (const Status loaded = LoadGCodeSettingsFile(path, settings); !loaded) {
                return ReportFailure(env, ExitInput, path, SettingsFileFault(loaded));
            }
        } else if (!writing) {
            return ReportFailure(env, ExitInput, path,
                                 "no such file (with --set, a new settings file is written)");
        }
    }
    for (const GCodeSettingAssignment& assignment : env.SettingOverrides) {
        ApplyGCodeSettingAssignment(assignment, settings);
    }
    std::string source = path.empty() ? "stored G-code settings" : path;
    if (!env.SettingOverrides.empty()) {
        source += " with --set";
    }
    const Status valid = ValidateGCodeSettings(settings);

    if (writing) {
        // A file every conversion would refuse is not written.
        if (!valid) {
            return ReportFailure(env, ExitInput, source, valid.Description());
        }
        if (const Status saved = SaveGCodeSettings(path, settings, SettingsFileKeys::Every);
            !saved) {
            return ReportFailure(env, saved);
        }
        return ExitSuccess;
    }

    std::string text;
    try {
        text = GCodeSettingsFileText(settings, SettingsFileKeys::Every);
    } catch (const std::exception& error) {
        return ReportFailure(env, ExitInput, source, error.what());
    }
    // The settings file's own bytes (Windows-1252, CR LF), so that the output redirected to a
    // file is a settings file.
    Print(env.Out, text);
    if (!valid) {
        Print(env.Err, "vexograph: warning: " + source + ": " + valid.Description() +
                           "; conversions refuse these settings\n");
    }
    return ExitSuccess;
}

} // namespace vexo
