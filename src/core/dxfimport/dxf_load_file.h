// The Import DXF command's work without its window: refuse binary files, replace the background,
// add the TEXT entities as text objects laid out in the default font.
#pragma once

#include <string>

#include "core/common/messages.h"
#include "core/common/progress.h"
#include "core/common/result.h"
#include "core/document/project.h"
#include "core/layout/text_layout.h"

namespace vexo {

// The binary-file message: "The file "path"" CR LF "is a binary DXF file and cannot be loaded by
// this application".
std::string BinaryDxfMessage(const std::string& path);

// Loads the DXF file into the project. Unless `insert`, the layout's working geometry is emptied
// first. TEXT entities are set in programFolder + "/default.chr" by `layout`. Neither the
// modified flag nor the project's path change. Every failure has been shown through `messages`
// (with the application title) when this returns, except Cancelled, which the user chose: the
// status only tells the caller whether to zoom to the extents and record an undo step (on
// success). Unsupported: a binary file, nothing changed. NotFound or Input: no such file or an
// unreadable one, the project unchanged. Cancelled: the progress answered no, the project
// unchanged.
[[nodiscard]] Status LoadDXFFile(const std::string& path, bool insert, Project& project,
                                 TextLayout& layout, MessageSink& messages,
                                 const std::string& programFolder, Progress* progress = nullptr);

} // namespace vexo
