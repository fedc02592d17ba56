// The font location manager's operations on the font folders: add, remove, rescan and the
// TrueType and stroke-font conversions. The folder and font lists change at once; the main window's
// font list follows when the manager closes (Editor::RefreshFontList).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/dialogs/stroke_font_command.h"
#include "core/dialogs/truetype_command.h"
#include "core/editor/user_interface.h"
#include "core/settings/app_settings.h"

namespace vexo {

class FontManagerModel {
public:
    FontManagerModel(AppSettings& settings, UserInterface& ui, Pickers& pickers)
        : settings_(settings), ui_(ui), pickers_(pickers), conversion_(settings, ui, pickers),
          strokeConversion_(settings, ui) {}

    const std::vector<std::string>& Folders() const { return settings_.FontFolders; }
    // In scan order, unsorted.
    const std::vector<std::string>& Fonts() const { return settings_.FontFiles; }

    // Appends the chosen folder (a folder already listed is listed again) and rescans.
    void AddFolder();
    // Removes the folders at the selected rows (0-based, any order) and rescans; with no folder
    // listed nothing happens. Folders are removed only after the user, asked with their paths,
    // says Yes; with no row selected nothing is asked and the folders are rescanned. False when
    // the lists stayed as they were (nothing listed, or the user said No).
    bool RemoveFolders(const std::vector<std::size_t>& selectedRows);
    void Rescan();
    // The conversion, then a rescan whatever its outcome, so a saved font is listed at once.
    void ConvertTrueTypeFont();
    // The stroke-font conversion, then a rescan whatever its outcome; true when a font was
    // written.
    bool ConvertStrokeFont();

private:
    AppSettings& settings_;
    UserInterface& ui_;
    Pickers& pickers_;
    TrueTypeCommand conversion_;
    StrokeFontCommand strokeConversion_;
};

} // namespace vexo
