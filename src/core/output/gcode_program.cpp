#include "core/output/gcode_program.h"

#include <exception>

#include "core/common/atomic_file_writer.h"
#include "core/common/text.h"
#include "core/startup/app_info.h"

namespace vexo {

std::string GeometryToGCode(const std::vector<TextObject>& objects, AppSettings& settings,
                            MessageSink& messages, const ByteSink& sink,
                            const ByteSource& readBack) {
    settings.NumberPattern = NumberPatternFor(settings.GCode.DecimalPlaces);
    try {
        GCodeWriter writer(settings.GCode, sink, readBack);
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
    const std::string failure =
        GeometryToGCode(objects, settings, messages, AppendingTo(body), ReadingBackFrom(body));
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
    const std::string header = EnsureTrailingCRLF(settings.GCode.GHeader);
    file.Write(header);
    const std::string failure = GeometryToGCode(
        objects, settings, messages, [&file](std::string_view bytes) { file.Write(bytes); },
        [&file, &header](std::uint64_t offset, char* data, std::size_t size) {
            return file.ReadBack(header.size() + offset, data, size);
        });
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
