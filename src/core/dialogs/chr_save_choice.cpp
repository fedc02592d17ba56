#include "core/dialogs/chr_save_choice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/common/paths.h"
#include "core/common/user_folders.h"
#include "core/editor/save_name.h"

namespace vexo {

namespace {

void CreateFolder(const std::string& folder) {
    std::error_code ignored; // a folder that cannot be made is simply not writable
    std::filesystem::create_directories(folder, ignored);
}

} // namespace

std::string ChrSaveFolder(const std::vector<std::string>& fontFolders) {
    const std::string userFolder = UserFontFolder();
    // Created whenever it is listed, so a font saved there is found by the next scan.
    if (std::find(fontFolders.begin(), fontFolders.end(), userFolder) != fontFolders.end()) {
        CreateFolder(userFolder);
    }
    for (const std::string& folder : fontFolders) {
        if (IsWritableFolder(folder)) {
            return folder;
        }
    }
    CreateFolder(userFolder);
    return userFolder;
}

std::optional<std::string> ChooseChrFileToSave(UserInterface& ui,
                                               const std::vector<std::string>& fontFolders,
                                               std::string_view fileName) {
    const std::vector<FileFilter> filters = {{"Vexograph Character File", {"*.chr", "*.CHR"}},
                                             {"All Files", {"*"}}};
    return ChooseFileToSaveAs(ui, "Save As", filters,
                              JoinPath(ChrSaveFolder(fontFolders), fileName), "chr");
}

} // namespace vexo
