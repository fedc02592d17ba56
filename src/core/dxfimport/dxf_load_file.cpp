#include "core/dxfimport/dxf_load_file.h"

#include <exception>

#include "core/common/app_info.h"
#include "core/common/paths.h"
#include "core/dxfimport/dxf_reader.h"

namespace vexo {

std::string BinaryDxfMessage(const std::string& path) {
    return "The file \"" + path +
           "\"\r\nis a binary DXF file and cannot be loaded by this application";
}

Status LoadDXFFile(const std::string& path, bool insert, Project& project, TextLayout& layout,
                   MessageSink& messages, const std::string& programFolder, Progress* progress) {
    const std::string title = AppTitle();
    try {
        if (IsBinaryDXF(path)) {
            messages.Warning(title, BinaryDxfMessage(path));
            return Status::Fail(StatusKind::Unsupported,
                                "is a binary DXF file and cannot be loaded by this application",
                                path);
        }
        if (!insert) {
            layout.WorkGeometry().clear();
        }
        if (path.empty() || !PathExists(path)) {
            // The missing file has no error of its own to describe.
            messages.Warning(title, ErrorMessageText("LoadDXFFile", "!", ""));
            return Status::Fail(StatusKind::NotFound, "no such file", path);
        }
        DxfImportContext context{messages, programFolder,
                                 [&layout](TextObject& text) { RebuildElements(layout, text); },
                                 progress};
        context.MeasureLine = [&layout](const TextObject& text, std::string_view line) {
            return layout.LineExtents(text, line);
        };
        Status read = LoadDXFBackGroundFile(path, project, context);
        if (!read.Ok() && read.Kind() != StatusKind::Cancelled) {
            messages.Warning(title, ErrorMessageText("LoadDXFFile", "!", read.Description()));
        }
        return read;
    } catch (const std::exception& error) {
        messages.Warning(title, ErrorMessageText("LoadDXFFile", "!", error.what()));
        return Status::Fail(StatusKind::Input, error.what(), path);
    }
}

} // namespace vexo
