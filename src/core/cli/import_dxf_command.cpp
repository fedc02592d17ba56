#include "core/cli/command_modes.h"

#include <string>

#include "core/document/project_file.h"
#include "core/dxfimport/dxf_reader.h"
#include "core/layout/text_layout.h"

namespace vexo {

int RunImportDXF(CommandLineArgs args, CommandLineEnvironment& env) {
    if (const Status usage =
            CheckInputOutputArguments(args, "--import-dxf", "a DXF file", "a project file");
        !usage) {
        return ReportUsageError(env, usage.Description());
    }
    const std::string& drawing = args[0];
    const std::string& output = args[1];

    // Faults inside the drawing are reported line by line and reading goes on, as in the editor;
    // they are held back until the bytes have shown to be a DXF file at all.
    CommandLineMessageSink messages(env.Err);
    RecordingMessageSink faults;
    Project project;
    DxfImportContext context{faults, env.Settings.ProgramFolder, {}, nullptr, env.Tuning};
    const Result<DxfReadSummary> read = ImportDXFFile(drawing, project, context);
    if (!read) {
        return ReportFailure(env, read.Error());
    }
    for (const RecordingMessageSink::Message& fault : faults.Messages) {
        messages.Warning(fault.Title, fault.Text);
    }
    for (const std::string& warning : read.Value().Warnings) {
        messages.Warning({}, drawing + ": " + warning);
    }
    // The TEXT entities became text objects in the default font. Each is laid out so that the
    // faults the layout meets are reported, but its lines are not kept: the project file holds
    // none, and keeping them for every text cost several times the rest of the import.
    TextLayout layout(env.Font, messages);
    for (const TextObject& text : project.TextObjects) {
        layout.BuildTextGeometry(text);
    }
    if (const Status written = WriteProjectFile(output, project, env.Settings.NumberPattern);
        !written) {
        return ReportFailure(env, written);
    }
    return ExitSuccess;
}

} // namespace vexo
