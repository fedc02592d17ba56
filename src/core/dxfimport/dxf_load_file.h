// The Import DXF command's work without its window: refuse binary files, replace the background,
// add the TEXT entities as text objects laid out in the default font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/common/messages.h"
#include "core/document/project.h"
#include "core/layout/text_layout.h"

namespace vexo {

enum class DxfLoadOutcome {
    Loaded,  // read (possibly with reported faults); the caller zooms to extents and records undo
    Binary,  // refused with a message; nothing changed
    Missing, // no such file (or unreadable); reported; the background is unchanged
    Failed,  // an unexpected error was reported; the project may hold a partial read
};

// The binary-file message: "The file "path"" CR LF "is a binary DXF file and cannot be loaded by
// this application".
std::string BinaryDxfMessage(const std::string& path);

// Loads the DXF file into the project. Unless `insert`, the layout's working geometry is emptied
// first. Messages go to `messages` with the application title; TEXT entities are set in
// programFolder + "/default.chr" by `layout`. Neither the modified flag nor the project's path
// change.
DxfLoadOutcome LoadDXFFile(const std::string& path, bool insert, Project& project,
                           TextLayout& layout, MessageSink& messages,
                           const std::string& programFolder,
                           const std::function<void(std::uint64_t, std::uint64_t)>& progress = {});

} // namespace vexo
