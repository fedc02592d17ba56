// Where the font manager's conversions save their CHR fonts: a save chooser that starts in a font
// folder, so the new font is found by the rescan that follows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/user_interface.h"

namespace vexo {

// Where the save chooser starts: the first font folder this process may write to, else the
// per-user folder. The per-user folder is created when it is listed or used.
std::string ChrSaveFolder(const std::vector<std::string>& fontFolders);

// The "Save As" chooser for a CHR file, showing fileName (may be empty) in ChrSaveFolder; a name
// typed without an ending gets ".chr", so the font scan finds it. Nothing when the user cancels.
std::optional<std::string> ChooseChrFileToSave(UserInterface& ui,
                                               const std::vector<std::string>& fontFolders,
                                               std::string_view fileName);

} // namespace vexo
