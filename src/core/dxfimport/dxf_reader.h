// Reading the ENTITIES section of an ASCII DXF file into a project: lines and arcs into the
// background drawing, TEXT and MTEXT entities into new text objects. Curves (splines, ellipses)
// become straight lines. Errors inside the file are reported and reading goes on, so every read
// ends at the end of the file with what could be built.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/common/system_tuning.h"
#include "core/document/project.h"
#include "core/geometry/text_object.h"
#include "core/layout/text_layout.h"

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
    // The extents of each character of one line of a text object as the layout sets it, used to
    // break MTEXT lines to their reference width; may be empty (lines are not broken then).
    std::function<std::vector<CharExtent>(const TextObject&, std::string_view)> MeasureLine = {};
};

// True when the file's first line contains "BINARY" in any letter case; false for an empty path
// and when the file cannot be read.
bool IsBinaryDXF(const std::string& path);

// What a read found besides the drawing itself.
struct DxfReadSummary {
    // One text per kind of fault that made the reader skip entities, with their count and the
    // line of the first: "12 entities with coordinates out of range were skipped, the first at
    // line 4711"; then one per fault reported more than once, with the count of the others:
    // "2 more faults of the same kind (Overflow), the last at line 90".
    std::vector<std::string> Warnings;
    // False when no pair opened a section or ended the file (0/SECTION, 0/EOF): the bytes are no
    // DXF file at all (an empty file, random bytes), unlike a drawing without entities.
    bool FoundDxfStructure = false;
    // The last line read when the file ends before the pair 0/EOF outside any section (cut off
    // in a section or an entity, or before its end marker); 0 for a whole file.
    std::uint64_t EndedEarlyAt = 0;
};

// Replaces project.BackgroundDrawing with the file's entities and appends one text object per
// TEXT entity. Faults inside the file are reported through context.Messages as
// "Error in LoadDXFBackGroundFile!" messages, the first of each kind with its line, and reading
// goes on; repeats of a fault, and entities skipped because of them, are counted in the summary's
// warnings instead. Fails, touching nothing, with
// NotFound when the path is empty or names no file, with Input when the file cannot be opened,
// and with Cancelled when the progress answers no: the project is changed only at the end of a
// whole read, so the old background is held until then.
[[nodiscard]] Result<DxfReadSummary> ReadDXFFile(const std::string& path, Project& project,
                                                 const DxfImportContext& context);

// The same for a file's bytes already in memory; progress counts them. Fails only when cancelled.
[[nodiscard]] Result<DxfReadSummary> ReadDXFBytes(std::string_view bytes, Project& project,
                                                  const DxfImportContext& context);

// Why a file chosen for import is refused; each caller puts the file's name before it.
inline constexpr std::string_view BinaryDxfReason =
    "is a binary DXF file and cannot be loaded by this application";
inline constexpr std::string_view NotDxfReason = "is not a DXF file";
// "ends early at line N; it may be cut off. Nothing was imported."
std::string EndedEarlyReason(std::uint64_t line);

// What refuses a file chosen for import before it is read: NotFound ("no such file") when the
// path is empty or names no file, Unsupported (BinaryDxfReason) for a binary DXF file.
[[nodiscard]] Status CheckDXFImportFile(const std::string& path);

// Whether what a read found may be imported: bytes that are no DXF file at all (an empty file,
// random bytes) fail with Input (NotDxfReason), a file that ends early with Input
// (EndedEarlyReason), since either would otherwise silently replace the background with nothing
// or with a part of the drawing. The status names path.
[[nodiscard]] Status CheckDXFImportRead(const DxfReadSummary& summary, const std::string& path);

// ReadDXFFile for a file chosen for import: refuses first what CheckDXFImportFile refuses and,
// after reading, what CheckDXFImportRead refuses. After a failure the project is to be discarded.
[[nodiscard]] Result<DxfReadSummary> ImportDXFFile(const std::string& path, Project& project,
                                                   const DxfImportContext& context);

} // namespace vexo
