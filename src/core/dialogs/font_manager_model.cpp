#include "core/dialogs/font_manager_model.h"

#include "core/fonts/font_library.h"

namespace vexo {

void FontManagerModel::AddFolder() {
    const std::optional<std::string> folder = pickers_.ChooseFolder("Add Folder");
    if (!folder || folder->empty()) {
        return;
    }
    settings_.FontFolders.push_back(*folder);
    Rescan();
}

void FontManagerModel::RemoveFolders(const std::vector<std::size_t>& selectedRows) {
    std::vector<std::string>& folders = settings_.FontFolders;
    if (folders.empty()) {
        return;
    }
    std::vector<bool> selected(folders.size(), false);
    for (const std::size_t row : selectedRows) {
        if (row < selected.size()) {
            selected[row] = true;
        }
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (!selected[i]) {
            kept.push_back(std::move(folders[i]));
        }
    }
    folders = std::move(kept);
    Rescan();
}

void FontManagerModel::Rescan() {
    settings_.FontFiles = ScanFonts(settings_.FontFolders);
}

void FontManagerModel::ConvertTrueTypeFont() {
    (void)conversion_.Run();
    Rescan();
}

bool FontManagerModel::ConvertStrokeFont() {
    const bool written = strokeConversion_.Run();
    Rescan();
    return written;
}

} // namespace vexo
