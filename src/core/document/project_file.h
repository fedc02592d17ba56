// The project file (.vxp): an INI-like text file with one section of sixteen lines per text
// object and an optional "[Drawing]" section holding the background drawing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/messages.h"
#include "core/common/write_result.h"
#include "core/document/project.h"
#include "core/layout/text_layout.h"

namespace vexo {

// Writes project to path with coordinates in numberPattern (the program-wide NumberPattern).
// The file is replaced only when complete.
WriteResult WriteProjectFile(const std::string& path, const Project& project,
                             const std::string& numberPattern);

enum class ProjectReadOutcome {
    Read,    // the project now holds the file's contents
    NotRead, // missing file or a first line without the product word; reported to the user
    Failed,  // an error while reading; nothing reported
};

// What reading needs besides the file: the layout (which loads each object's font), the font
// list and program folder for font paths that no longer exist, and the user's messages.
struct ProjectReadContext {
    TextLayout& Layout;
    const std::vector<std::string>& FontFiles; // the font list, for fonts that moved
    const std::string& ProgramFolder;          // holds the default font
    MessageSink& Messages;
    // Called once the project's contents have been replaced, so views can repaint and clear.
    std::function<void()> ProjectEmptied = [] {};
};

// Which reader's rules apply. The editor tracks sections and reads the background drawing; the
// command-line conversion ignores the drawing, starts an object at every "[Text Object]" line
// (also one without keys) and applies key lines wherever they stand.
enum class ProjectReaderRules { Editor, Conversion };

struct ProjectReadResult {
    ProjectReadOutcome Outcome = ProjectReadOutcome::Failed;
    std::string Description; // why the file was not read; empty after a read
};

// Replaces project by the file's contents. The file is read into a new project that replaces the
// old one only when the whole file was read, so any failure leaves project as it was. With the
// editor's rules a missing file or a foreign first line is also shown to the user.
ProjectReadResult ReadProjectFile(const std::string& path, Project& project,
                                  ProjectReadContext& context,
                                  ProjectReaderRules rules = ProjectReaderRules::Editor);

} // namespace vexo
