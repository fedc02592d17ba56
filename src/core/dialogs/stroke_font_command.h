// The stroke-font conversion as the font manager runs it: choose a Hershey (.jhf) or LibreCAD
// (.lff) font file, convert it, choose where to save the CHR font, write it. The font is converted
// before the save chooser opens, so a file that is no font is reported without a second question.
// Cancelling either chooser writes nothing and says nothing; any other failure is shown with the
// file and the reason.
#pragma once

#include <string>
#include <string_view>

#include "core/editor/user_interface.h"
#include "core/settings/app_settings.h"

namespace vexo {

inline constexpr std::string_view StrokeFontNotConverted = "The font could not be converted.";
inline constexpr std::string_view ChrFontNotSaved = "The CHR font could not be saved.";

class StrokeFontCommand {
public:
    StrokeFontCommand(const AppSettings& settings, UserInterface& ui)
        : settings_(settings), ui_(ui) {}

    // True when a font file was written.
    bool Run();

private:
    void ShowFailure(std::string_view what, const std::string& file, std::string_view reason);

    const AppSettings& settings_;
    UserInterface& ui_;
    std::string lastFont_; // the open chooser shows it again
};

} // namespace vexo
