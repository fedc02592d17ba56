// The TrueType conversion as the font manager runs it: choose an installed outline font, extract
// its characters, choose where to save, write the CHR file. Cancelling either chooser writes
// nothing and says nothing; any other failure is shown as number - description.
#pragma once

#include <string>

#include "core/dialogs/chr_save_choice.h"
#include "core/editor/pickers.h"
#include "core/editor/user_interface.h"
#include "core/settings/app_settings.h"

namespace vexo {

class TrueTypeCommand {
public:
    TrueTypeCommand(const AppSettings& settings, UserInterface& ui, Pickers& pickers)
        : settings_(settings), ui_(ui), pickers_(pickers) {}

    // True when a font file was written.
    bool Run();
    // Offered by the next run's font chooser.
    const FontPick& LastFont() const { return lastFont_; }

private:
    const AppSettings& settings_;
    UserInterface& ui_;
    Pickers& pickers_;
    FontPick lastFont_;
    std::string lastFileName_; // shown again by the next save chooser
};

} // namespace vexo
