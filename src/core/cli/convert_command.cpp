// -QUIETCONVERT: project file + optional output and settings file -> G-code program.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/cli/command_modes.h"
#include "core/common/memory_advice.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/layout/text_layout.h"
#include "core/output/gcode_program.h"
#include "core/output/gcode_settings_file.h"

namespace vexo {

namespace {

struct ConvertArguments {
    std::string Project;
    std::string Output;
    std::string Settings; // empty: the stored settings
};

// The paths are used exactly as given: upper-casing them would break every path on a
// case-sensitive file system. Only the extension test is made in upper case.
std::optional<ConvertArguments> ParseArguments(CommandLineArgs args, CommandLineEnvironment& env,
                                               int& status) {
    if (args.empty() || args[0].empty()) {
        status = ReportUsageError(env, "-QUIETCONVERT needs a project file");
        return std::nullopt;
    }
    if (args.size() > 3) {
        status = ReportUsageError(env, "too many arguments for -QUIETCONVERT: " + args[3]);
        return std::nullopt;
    }
    ConvertArguments a;
    a.Project = args[0];
    const std::string defaultOutput = ChangeExtension(a.Project, "nc");
    a.Output = args.size() > 1 ? args[1] : std::string();
    if (TrimBlanks(a.Output).empty()) {
        a.Output = defaultOutput;
        a.Settings = args.size() > 2 ? args[2] : std::string();
    } else if (ToUpperAscii(GetExtension(a.Output)) == "STG") {
        // A settings file in the second place: the output takes its default.
        if (args.size() > 2) {
            status = ReportUsageError(env, "too many arguments for -QUIETCONVERT: " + args[2]);
            return std::nullopt;
        }
        a.Settings = a.Output;
        a.Output = defaultOutput;
    } else {
        a.Settings = args.size() > 2 ? args[2] : std::string();
    }
    if (IsSameFile(a.Output, a.Project) ||
        (!a.Settings.empty() && IsSameFile(a.Output, a.Settings))) {
        status = ReportUsageError(env, "the G-code output " + a.Output + " would replace an input");
        return std::nullopt;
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

int RunQuietConvert(CommandLineArgs args, CommandLineEnvironment& env) {
    int status = ExitSuccess;
    const std::optional<ConvertArguments> a = ParseArguments(args, env, status);
    if (!a) {
        return status;
    }

    ReserveHugePageHeap(ExpectedGeometryBytes(a->Project));
    CommandLineMessageSink messages(env.Err);
    TextLayout layout(env.Font, messages);
    ProjectReadContext context{layout, env.Settings.FontFiles, env.Settings.ProgramFolder,
                               messages};
    Project project;
    const ProjectReadResult read = ReadProjectForConversion(a->Project, project, context);
    if (read.Outcome != ProjectReadOutcome::Read) {
        return ReportFailure(env, ExitInput, a->Project, read.Description);
    }

    if (!a->Settings.empty()) {
        const SettingsLoadResult loaded = LoadGCodeSettings(a->Settings, env.Settings.GCode);
        if (loaded.Outcome != SettingsLoad::Loaded) {
            return ReportFailure(env, ExitInput, a->Settings, loaded.Description);
        }
        if (loaded.KeysRead == 0) {
            return ReportFailure(env, ExitInput, a->Settings, "no G-code settings in the file");
        }
    }
    // Invalid options (a multi-pass walk with a Z step that is not positive would never end)
    // are refused before anything is generated.
    if (const auto invalid = ValidateGCodeSettings(env.Settings.GCode)) {
        return ReportFailure(
            env, ExitInput, a->Settings.empty() ? "stored G-code settings" : a->Settings, *invalid);
    }

    RecordingMessageSink generatorMessages;
    const WriteResult written =
        WriteGCodeProgram(a->Output, project.TextObjects, env.Settings.GCode, generatorMessages);
    if (!written.Ok()) {
        // The generator's own first message says more than its summary.
        if (written.Failure == WriteFailure::Generator && !generatorMessages.Messages.empty()) {
            return ReportFailure(env, ExitInput, a->Output,
                                 generatorMessages.Messages.front().Text);
        }
        return ReportWriteFailure(env, a->Output, written);
    }
    return ExitSuccess;
}

} // namespace vexo
