#include "core/dialogs/truetype_command.h"

#include "core/common/atomic_file_writer.h"
#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/common/text.h"
#include "core/truetype/truetype_conversion.h"

namespace vexo {

bool TrueTypeCommand::Run() {
    const std::optional<FontPick> pick = pickers_.ChooseFont(lastFont_);
    if (!pick || TrimSpaces(pick->FaceName).empty()) {
        return false;
    }
    lastFont_ = *pick;
    const FontChoice choice{std::string(TrimSpaces(pick->FaceName)), pick->FilePath, pick->Bold,
                            pick->Italic, pick->FaceIndex};
    const Result<ConvertedChars> chars = ExtractFontChars(choice);
    if (!chars) {
        ui_.Warn(settings_.AppTitle, Utf8ToCp1252(TrueTypeErrorMessage(chars.Error())));
        return false;
    }

    const std::optional<std::string> path =
        ChooseChrFileToSave(ui_, settings_.FontFolders, lastFileName_);
    if (!path) {
        return false;
    }
    lastFileName_ = GetFileName(*path);
    std::string error;
    if (!WriteFileAtomically(*path, ConvertedCharsToChr(chars.Value()), &error)) {
        const Status failure = TrueTypeFailure(StatusKind::Output, ErrorFileAccess, error, *path);
        ui_.Warn(settings_.AppTitle, Utf8ToCp1252(TrueTypeErrorMessage(failure)));
        return false;
    }
    return true;
}

} // namespace vexo
