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

DxfLoadOutcome LoadDXFFile(const std::string& path, bool insert, Project& project,
                           TextLayout& layout, MessageSink& messages,
                           const std::string& programFolder,
                           const std::function<void(std::uint64_t, std::uint64_t)>& progress) {
    const std::string title = AppTitle();
    try {
        if (IsBinaryDXF(path)) {
            messages.Warning(title, BinaryDxfMessage(path));
            return DxfLoadOutcome::Binary;
        }
        if (!insert) {
            layout.WorkGeometry().clear();
        }
        DxfImportContext context{messages, programFolder,
                                 [&layout](TextObject& text) { RebuildElements(layout, text); },
                                 progress};
        if (path.empty() || !PathExists(path)) {
            messages.Warning(title, ErrorMessageText("LoadDXFFile", "!", ""));
            return DxfLoadOutcome::Missing;
        }
        return LoadDXFBackGroundFile(path, project, context) ? DxfLoadOutcome::Loaded
                                                             : DxfLoadOutcome::Missing;
    } catch (const std::exception& error) {
        messages.Warning(title, ErrorMessageText("LoadDXFFile", "!", error.what()));
        return DxfLoadOutcome::Failed;
    }
}

} // namespace vexo
