// Reading the ENTITIES section of an ASCII DXF file into a project: lines and arcs into the
// background drawing, TEXT entities into new text objects. Curves (splines, ellipses) become
// straight lines. Errors inside the file are reported and reading goes on, so every read ends at
// the end of the file with what could be built.
#pragma once

#include <functional>
#include <string>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/common/system_tuning.h"
#include "core/document/project.h"
#include "core/geometry/text_object.h"

namespace vexo {

struct DxfImportContext {
    MessageSink& Messages;
    // The program's folder, without a trailing separator; TEXT is set in its default.chr.
    std::string ProgramFolder;
    // Builds the geometry (Elements) of a text object made from a TEXT entity; may be empty.
    std::function<void(TextObject&)> LayOutText;
    // Asked every 50 pairs with the bytes read so far and the file's size; may be null.
    Progress* ReadProgress = nullptr;
    // Speed hints for the memory the elements are collected in.
    const SystemTuning& Tuning = NoSystemTuning();
};

// True when the file's first line contains "BINARY" in any letter case; false for an empty path
// and when the file cannot be read.
bool IsBinaryDXF(const std::string& path);

// Replaces project.BackgroundDrawing with the file's entities and appends one text object per
// TEXT entity. Faults inside the file are reported through context.Messages as
// "Error in LoadDXFBackGroundFile!" messages, one per fault, and reading goes on. Fails, touching
// nothing, with NotFound when the path is empty or names no file, with Input when the file cannot
// be opened, and with Cancelled when the progress answers no: the project is changed only at the
// end of a whole read, so the old background is held until then.
[[nodiscard]] Status LoadDXFBackGroundFile(const std::string& path, Project& project,
                                           const DxfImportContext& context);

} // namespace vexo
