// -QUIETCONVERT: project file + optional output and settings file -> G-code program.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/cli/command_modes.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_settings_file.h"

namespace vexo {

namespace {

struct ConvertArguments {
    std::string Project;
    std::string Output;
    std::string Settings; // empty: the stored settings
    bool Frame = false;   // the frame program instead of the job
};

// The paths are used exactly as given: upper-casing them would break every path on a
// case-sensitive file system. Only the extension test is made in upper case.
// A failure's description is the usage error.
Result<ConvertArguments> ParseArguments(CommandLineArgs given) {
    std::vector<std::string> args(given.begin(), given.end());
    const auto frame = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
        return ToUpperAscii(arg) == "--FRAME";
    });
    const bool framing = frame != args.end();
    if (framing) {
        args.erase(frame);
    }
    if (args.empty() || args[0].empty()) {
        return Status::Fail(StatusKind::Input, "-QUIETCONVERT needs a project file");
    }
    if (args.size() > 3) {
        return Status::Fail(StatusKind::Input, "too many arguments for -QUIETCONVERT: " + args[3]);
    }
    ConvertArguments a;
    a.Project = args[0];
    a.Frame = framing;
    std::string defaultOutput = ChangeExtension(a.Project, "nc");
    if (framing) {
        // Beside the job's program, which it must not replace.
        defaultOutput.insert(defaultOutput.size() - 3, "-frame");
    }
    a.Output = args.size() > 1 ? args[1] : std::string();
    if (TrimBlanks(a.Output).empty()) {
        a.Output = defaultOutput;
        a.Settings = args.size() > 2 ? args[2] : std::string();
    } else if (ToUpperAscii(GetExtension(a.Output)) == "STG") {
        // A settings file in the second place: the output takes its default.
        if (args.size() > 2) {
            return Status::Fail(StatusKind::Input,
                                "too many arguments for -QUIETCONVERT: " + args[2]);
        }
        a.Settings = a.Output;
        a.Output = defaultOutput;
    } else {
        a.Settings = args.size() > 2 ? args[2] : std::string();
    }
    if (IsSameFile(a.Output, a.Project) ||
        (!a.Settings.empty() && IsSameFile(a.Output, a.Settings))) {
        return Status::Fail(StatusKind::Input,
                            "the G-code output " + a.Output + " would replace an input");
    }
    return a;
}

// The laid-out geometry of a project takes a few hundred times the size of its file (about 240 for
// plain text in the default font). Preparing the heap for it at once, with huge pages, saves most
// of the page faults of the conversion.
std::size_t ExpectedGeometryBytes(const std::string& projectPath) {
    constexpr std::uintmax_t BytesPerFileByte = 256;
    constexpr std::uintmax_t Least = std::uintmax_t{16} << 20;
    constexpr std::uintmax_t Most = std::uintmax_t{1} << 30;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(projectPath, error);
    if (error) {
        return 0;
    }
    return static_cast<std::size_t>(
        std::clamp(size, Least / BytesPerFileByte, Most / BytesPerFileByte) * BytesPerFileByte);
}

} // namespace

std::string SettingsFileFault(const Status& failure) {
    if (failure.Kind() == StatusKind::Unsupported) {
        return failure.Description() + "; vexograph --settings prints every key";
    }
    return failure.Description();
}

Status LoadConversionSettings(const std::string& path, CommandLineEnvironment& env) {
    GCodeSettings& gcode = env.Settings.GCode;
    if (!path.empty()) {
        if (const Status loaded = LoadGCodeSettingsFile(path, gcode); !loaded) {
            return Status::Fail(StatusKind::Input, SettingsFileFault(loaded), path);
        }
    }
    for (const GCodeSettingAssignment& assignment : env.SettingOverrides) {
        ApplyGCodeSettingAssignment(assignment, gcode);
    }
    // Invalid options (a multi-pass walk with a Z step that is not positive would never end)
    // are refused before anything is generated.
    if (const Status invalid = ValidateGCodeSettings(gcode); !invalid) {
        std::string source = path.empty() ? "stored G-code settings" : path;
        if (!env.SettingOverrides.empty()) {
            source += " with --set";
        }
        return Status::Fail(StatusKind::Input, invalid.Description(), source);
    }
    return Status::Success();
}

int RunQuietConvert(CommandLineArgs args, CommandLineEnvironment& env) {
    const Result<ConvertArguments> parsed = ParseArguments(args);
    if (!parsed) {
        return ReportUsageError(env, parsed.Error().Description());
    }
    const ConvertArguments& a = parsed.Value();

    env.Tuning.PrepareHeapFor(ExpectedGeometryBytes(a.Project));
    const Result<Project> project =
        ReadAndLayOutProject(a.Project, ProjectReaderRules::Conversion, env);
    if (!project) {
        return ReportFailure(env, project.Error());
    }

    if (const Status settings = LoadConversionSettings(a.Settings, env); !settings) {
        return ReportFailure(env, settings);
    }

    const std::vector<TextObject>& objects = project.Value().TextObjects;
    if (const Status written = a.Frame ? WriteFrameProgram(a.Output, objects, env.Settings.GCode)
                                       : WriteGCodeProgram(a.Output, objects, env.Settings.GCode);
        !written) {
        return ReportFailure(env, written);
    }
    return ExitSuccess;
}

} // namespace vexo
