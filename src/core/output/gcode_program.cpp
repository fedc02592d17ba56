#include "core/output/gcode_program.h"

#include <exception>

#include "core/common/text.h"
#include "core/common/text_file.h"
#include "core/startup/app_info.h"

namespace vexo {

std::string GeometryToGCode(const std::vector<TextObject>& objects, AppSettings& settings,
                            MessageSink& messages, const ByteSink& sink) {
    settings.NumberPattern = NumberPatternFor(settings.GCode.DecimalPlaces);
    try {
        GCodeWriter writer(settings.GCode, sink);
        writer.WriteBody(objects);
        return {};
    } catch (const std::exception& error) {
        std::string reason = error.what();
        if (reason.empty()) {
            reason = "Unknown failure";
        }
        messages.Warning(AppTitle(), ErrorMessageText("GeometryToGCode", "!", reason));
        return reason;
    }
}

std::string GeometryToGCodeText(const std::vector<TextObject>& objects, AppSettings& settings,
                                MessageSink& messages) {
    std::string body;
    const std::string failure = GeometryToGCode(objects, settings, messages,
                                                [&body](std::string_view bytes) { body += bytes; });
    if (!failure.empty()) {
        body.clear();
    }
    return body;
}

WriteResult WriteGCodeProgram(const std::string& path, const std::vector<TextObject>& objects,
                              AppSettings& settings, MessageSink& messages) {
    AtomicFileWriter file;
    if (!file.Open(path)) {
        return WriteResult::Fail(WriteFailure::Output, file.Error());
    }
    file.Write(EnsureTrailingCRLF(settings.GCode.GHeader));
    const std::string failure = GeometryToGCode(
        objects, settings, messages, [&file](std::string_view bytes) { file.Write(bytes); });
    if (!failure.empty()) {
        file.Abort();
        return WriteResult::Fail(WriteFailure::Generator, failure);
    }
    file.Write(EnsureTrailingCRLF(settings.GCode.GFooter));
    if (!file.Commit()) {
        return WriteResult::Fail(WriteFailure::Output, file.Error());
    }
    return WriteResult::Success();
}

} // namespace vexo
