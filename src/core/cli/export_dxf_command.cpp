// --export-dxf: project file -> DXF drawing of its text objects' geometry.
#include <string>

#include "core/cli/command_modes.h"
#include "core/layout/text_layout.h"
#include "core/output/dxf_file.h"

namespace vexo {

int RunExportDXF(CommandLineArgs args, CommandLineEnvironment& env) {
    if (auto usage = CheckInputOutputArguments(args, env, "--export-dxf", "a project file",
                                               "an output file")) {
        return *usage;
    }
    const std::string& projectPath = args[0];
    const std::string& output = args[1];

    CommandLineMessageSink messages(env.Err);
    TextLayout layout(env.Font, messages);
    // The editor's reader: the drawing the user sees after opening the project is exported.
    NullMessageSink quiet; // the failure is reported below, once
    ProjectReadContext context{layout, env.Settings.FontFiles, env.Settings.ProgramFolder, quiet};
    Project project;
    const ProjectReadResult read = ReadProjectFile(projectPath, project, context);
    if (read.Outcome != ProjectReadOutcome::Read) {
        return ReportFailure(env, ExitInput, projectPath, read.Description);
    }
    const WriteResult written =
        WriteDXFFile(output, project.TextObjects, env.Settings.NumberPattern);
    if (!written.Ok()) {
        return ReportWriteFailure(env, output, written);
    }
    return ExitSuccess;
}

} // namespace vexo
