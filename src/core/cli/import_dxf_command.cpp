#include "core/cli/command_modes.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "core/common/paths.h"
#include "core/document/project_file.h"
#include "core/document/project_layout.h"
#include "core/dxfimport/dxf_reader.h"
#include "core/layout/text_layout.h"

namespace vexo {

namespace {
// Why the file cannot be read, or empty when it can.
std::string UnreadableReason(const std::string& path) {
    if (!PathExists(path)) {
        return "no such file";
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::generic_category().message(errno);
    }
    std::fclose(file);
    return {};
}
} // namespace

int RunImportDXF(CommandLineArgs args, CommandLineEnvironment& env) {
    if (const Status usage =
            CheckInputOutputArguments(args, "--import-dxf", "a DXF file", "a project file");
        !usage) {
        return ReportUsageError(env, usage.Description());
    }
    const std::string& drawing = args[0];
    const std::string& output = args[1];
    if (const std::string reason = UnreadableReason(drawing); !reason.empty()) {
        return ReportFailure(env, ExitInput, drawing, reason);
    }
    if (IsBinaryDXF(drawing)) {
        return ReportFailure(env, ExitInput, drawing,
                             "is a binary DXF file and cannot be loaded by this application");
    }

    // Faults inside the drawing are reported line by line and reading goes on, as in the editor.
    CommandLineMessageSink messages(env.Err);
    Project project;
    DxfImportContext context{messages, env.Settings.ProgramFolder, {}, nullptr, env.Tuning};
    if (const Status read = LoadDXFBackGroundFile(drawing, project, context); !read) {
        return ReportFailure(env, read);
    }
    // The TEXT entities became text objects in the default font.
    TextLayout layout(env.Font, messages);
    NoProgress unwatched;
    if (const Status laidOut = LayOutProject(project, layout, unwatched); !laidOut) {
        return ReportFailure(env, laidOut.WithFile(drawing));
    }
    if (const Status written = WriteProjectFile(output, project, env.Settings.NumberPattern);
        !written) {
        return ReportFailure(env, written);
    }
    return ExitSuccess;
}

} // namespace vexo
