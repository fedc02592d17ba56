// --export-dxf: project file -> DXF drawing of its text objects' geometry.
#include <string>

#include "core/cli/command_modes.h"
#include "core/output/dxf_file.h"

namespace vexo {

int RunExportDXF(CommandLineArgs args, CommandLineEnvironment& env) {
    if (const Status usage =
            CheckInputOutputArguments(args, "--export-dxf", "a project file", "an output file");
        !usage) {
        return ReportUsageError(env, usage.Description());
    }
    const std::string& projectPath = args[0];
    const std::string& output = args[1];

    // The editor's reader: the drawing the user sees after opening the project is exported.
    const Result<Project> project =
        ReadAndLayOutProject(projectPath, ProjectReaderRules::Editor, env);
    if (!project) {
        return ReportFailure(env, project.Error());
    }
    if (const Status written =
            WriteDXFFile(output, project.Value().TextObjects, env.Settings.NumberPattern);
        !written) {
        return ReportFailure(env, written);
    }
    return ExitSuccess;
}

} // namespace vexo
