#include "core/dxfimport/dxf_import_job.h"

#include <exception>
#include <utility>

#include "core/document/project.h"
#include "core/dxfimport/dxf_reader.h"
#include "core/fonts/stroke_font.h"
#include "core/layout/text_layout.h"

namespace vexo {

std::string BinaryDxfMessage(const std::string& path) {
    return "The file \"" + path + "\"\r\n" + std::string(BinaryDxfReason);
}

DxfImportResult ReadDxfForImport(const std::string& path, const std::string& programFolder,
                                 Progress& progress, const SystemTuning& tuning) {
    DxfImportResult result;
    RecordingMessageSink messages;
    try {
        // The layout loads each TEXT's font (default.chr) into this font on first use.
        StrokeFont font;
        TextLayout layout(font, messages);
        Project scratch;
        DxfImportContext context{messages, programFolder,
                                 [&layout](TextObject& text) { RebuildElements(layout, text); },
                                 &progress, tuning};
        context.MeasureLine = [&layout](const TextObject& text, std::string_view line) {
            return layout.LineExtents(text, line);
        };
        if (const Status refused = CheckDXFImportFile(path); !refused) {
            result.Read = refused;
            return result;
        }
        const Result<DxfReadSummary> read = ReadDXFFile(path, scratch, context);
        if (read) {
            if (const Status refused = CheckDXFImportRead(read.Value(), path); !refused) {
                // The editor names the file in the sentence it shows; the faults met on the way
                // are not shown, since nothing of the drawing is taken.
                result.Read = Status::Fail(
                    StatusKind::Input, "The file \"" + path + "\" " + refused.Description(), path);
                return result;
            }
        }
        if (!read) {
            result.Read = read.Error();
        } else {
            result.Background = std::move(scratch.BackgroundDrawing);
            result.Texts = std::move(scratch.TextObjects);
            result.Warnings = read.Value().Warnings;
        }
    } catch (const std::exception& error) {
        result.Read = Status::Fail(StatusKind::Input, error.what(), path);
    }
    result.Messages = std::move(messages.Messages);
    return result;
}

} // namespace vexo
