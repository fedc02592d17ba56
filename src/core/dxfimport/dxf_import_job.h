// The editor's DXF import, split so the slow part can run on a worker thread: ReadDxfForImport
// reads the file into a result of its own (no open project, font or layout is touched), and the
// editor merges that result on the user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/common/system_tuning.h"
#include "core/geometry/shared_geometry_list.h"
#include "core/geometry/text_object.h"

namespace vexo {

struct DxfImportResult {
    // Ok when the file was read to its end; otherwise nothing is to be merged (NotFound, Input
    // with the reason, or Cancelled when the progress answered no).
    Status Read;
    SharedGeometryList Background;
    std::vector<TextObject> Texts; // one per TEXT entity, laid out in the default font
    // The faults reported while reading and laying out, in order, then one text per kind of
    // entity skipped with its count, to be shown together once merged.
    std::vector<RecordingMessageSink::Message> Messages;
    std::vector<std::string> Warnings;
};

// The editor's sentence for a binary file: "The file "path"" CR LF "is a binary DXF file and
// cannot be loaded by this application".
std::string BinaryDxfMessage(const std::string& path);

// Reads the drawing as the Import DXF command does (ImportDXFFile): TEXT entities become text
// objects set in programFolder's default.chr, laid out with a font and layout of the call's own,
// so the call may run on any thread. What CheckDXFImportRead refuses fails with Input and the
// sentence "The file "path" " + its reason, and no messages; the other refusals keep
// ImportDXFFile's status.
DxfImportResult ReadDxfForImport(const std::string& path, const std::string& programFolder,
                                 Progress& progress, const SystemTuning& tuning);

} // namespace vexo
