#include "core/dialogs/font_manager_model.h"

#include "core/common/cp1252.h"
#include "core/common/number_format.h"
#include "core/common/text.h"
#include "core/fonts/font_library.h"

namespace vexo {

namespace {

// Names every folder, and says what removing does not do: a font folder may hold other files.
std::string RemoveQuestion(const std::vector<std::string>& folders) {
    const bool one = folders.size() == 1;
    std::string text = one ? "Remove this font folder from the list?"
                           : "Remove these " +
                                 FormatInteger(static_cast<long long>(folders.size())) +
                                 " font folders from the list?";
    for (const std::string& folder : folders) {
        text += std::string(CRLF) + Utf8ToCp1252(folder);
    }
    text += std::string(CRLF) + std::string(CRLF) +
            (one ? "Its fonts will no longer be offered; the folder and its files stay on the disk."
                 : "Their fonts will no longer be offered; the folders and their files stay on the "
                   "disk.");
    return text;
}

} // namespace

void FontManagerModel::AddFolder() {
    const std::optional<std::string> folder = pickers_.ChooseFolder("Add Folder");
    if (!folder || folder->empty()) {
        return;
    }
    settings_.FontFolders.push_back(*folder);
    Rescan();
}

bool FontManagerModel::RemoveFolders(const std::vector<std::size_t>& selectedRows) {
    std::vector<std::string>& folders = settings_.FontFolders;
    if (folders.empty()) {
        return false;
    }
    std::vector<bool> selected(folders.size(), false);
    for (const std::size_t row : selectedRows) {
        if (row < selected.size()) {
            selected[row] = true;
        }
    }
    std::vector<std::string> kept;
    std::vector<std::string> removed;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        (selected[i] ? removed : kept).push_back(folders[i]);
    }
    if (!removed.empty() &&
        ui_.AskYesNo(settings_.AppTitle, RemoveQuestion(removed)) != Answer::Yes) {
        return false;
    }
    folders = std::move(kept);
    Rescan();
    return true;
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
