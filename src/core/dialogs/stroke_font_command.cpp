#include "core/dialogs/stroke_font_command.h"

#include <optional>
#include <vector>

#include "core/common/atomic_file_writer.h"
#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/dialogs/chr_save_choice.h"
#include "core/fonts/stroke_font_conversion.h"

namespace vexo {

bool StrokeFontCommand::Run() {
    const std::vector<FileFilter> filters = {
        {"Hershey and LibreCAD Fonts", {"*.jhf", "*.JHF", "*.lff", "*.LFF"}}, {"All Files", {"*"}}};
    const std::optional<std::string> font =
        ui_.ChooseFileToOpen("Convert Font", filters, lastFont_);
    if (!font || font->empty()) {
        return false;
    }
    lastFont_ = *font;
    const Result<std::string> chr = StrokeFontFileToChr(*font);
    if (!chr) {
        ShowFailure(StrokeFontNotConverted, *font, chr.Error().Description());
        return false;
    }

    const std::optional<std::string> path =
        ChooseChrFileToSave(ui_, settings_.FontFolders, ChangeExtension(GetFileName(*font), "chr"));
    if (!path || path->empty()) {
        return false;
    }
    // The chooser lets the user pick any file, the font itself included.
    if (IsSameFile(*path, *font)) {
        ShowFailure(ChrFontNotSaved, *path, "it would replace the font it is made from");
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(*path, chr.Value(), &error)) {
        ShowFailure(ChrFontNotSaved, *path, error);
        return false;
    }
    return true;
}

void StrokeFontCommand::ShowFailure(std::string_view what, const std::string& file,
                                    std::string_view reason) {
    std::string text(what);
    text += "\r\n\r\n";
    text += Utf8ToCp1252(file); // paths and system reasons are UTF-8
    text += ": ";
    text += Utf8ToCp1252(reason);
    ui_.Warn(settings_.AppTitle, text);
}

} // namespace vexo
