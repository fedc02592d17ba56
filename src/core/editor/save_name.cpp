/*
 * Runs the save chooser, then gives a name typed without an ending the file type's extension, and
 * asks before overwriting a file only when that extension made a new name.
 */
#include "core/editor/save_name.h"

#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/common/text.h"

namespace vexo {

std::optional<std::string> ChooseFileToSaveAs(UserInterface& ui, std::string_view title,
                                              const std::vector<FileFilter>& filters,
                                              std::string_view initialName,
                                              std::string_view extension) {
    std::optional<std::string> chosen = ui.ChooseFileToSave(title, filters, initialName);
    // A cancelled chooser, no extension to add, or a name with its own ending is returned as
    // chosen: "job.txt" stays as it is, while "job" with "nc" goes on to become the new name.
    if (!chosen || extension.empty() || !GetExtension(*chosen).empty()) {
        return chosen;
    }
    std::string named = ChangeExtension(*chosen, extension);
    if (PathExists(named) &&
        ui.AskYesNoCancel(title, Utf8ToCp1252(named) + " already exists." + std::string(CRLF) +
                                     "Do you want to replace it?") != Answer::Yes) {
        // An answer of No or Cancel drops the save.
        return std::nullopt;
    }
    return named;
}

} // namespace vexo
