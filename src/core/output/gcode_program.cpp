#include "core/output/gcode_program.h"

#include <exception>

#include "core/common/app_info.h"
#include "core/common/atomic_file_writer.h"
#include "core/common/number_pattern.h"
#include "core/common/text.h"

namespace vexo {

std::string GeometryToGCode(const std::vector<TextObject>& objects, const GCodeSettings& settings,
                            MessageSink& messages, const ByteSink& sink,
                            const ByteSource& readBack) {
    try {
        GCodeWriter writer(settings, sink, readBack);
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

std::string GCodeNumberPattern(const GCodeSettings& settings) {
    return NumberPatternFor(settings.DecimalPlaces);
}

std::string GeometryToGCodeText(const std::vector<TextObject>& objects,
                                const GCodeSettings& settings, MessageSink& messages) {
    std::string body;
    const std::string failure =
        GeometryToGCode(objects, settings, messages, AppendingTo(body), ReadingBackFrom(body));
    if (!failure.empty()) {
        body.clear();
    }
    return body;
}

WriteResult WriteGCodeProgram(const std::string& path, const std::vector<TextObject>& objects,
                              const GCodeSettings& settings, MessageSink& messages) {
    AtomicFileWriter file;
    if (!file.Open(path)) {
        return WriteResult::Fail(WriteFailure::Output, file.Error());
    }
    const std::string header = EnsureTrailingCRLF(settings.GHeader);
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
    file.Write(EnsureTrailingCRLF(settings.GFooter));
    if (!file.Commit()) {
        return WriteResult::Fail(WriteFailure::Output, file.Error());
    }
    return WriteResult::Success();
}

} // namespace vexo
