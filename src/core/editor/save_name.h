// The name a save writes to: a name typed without an ending gets the file type's, so the file is
// found again by the choosers' filters and the font scan. The chooser asked before replacing the
// name as typed; when the ending changes the name, the file of the final name is asked about here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/user_interface.h"

namespace vexo {

// The save chooser; then "." + extension (given without the point; an empty one adds nothing) is
// added to a chosen name without an ending of its own. When that names an existing file, the user
// is asked (with title) whether to replace it. Nothing when the user cancels the chooser or does
// not answer Yes.
std::optional<std::string> ChooseFileToSaveAs(UserInterface& ui, std::string_view title,
                                              const std::vector<FileFilter>& filters,
                                              std::string_view initialName,
                                              std::string_view extension);

} // namespace vexo
