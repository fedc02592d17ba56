#include "gui/qt_pickers.h"

#include <QColorDialog>
#include <QFileDialog>

#include "gui/qpainter_surface.h"
#include "gui/qt_text.h"
#include "gui/truetype_font_dialog.h"

namespace vexo::gui {

std::optional<FontPick> QtPickers::ChooseFont(const FontPick& preset) {
    // Only the fonts the conversion can read are offered.
    TrueTypeFontDialog dialog(ConvertibleFonts(), preset, owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}

std::optional<std::int32_t> QtPickers::ChooseColour(std::int32_t preset) {
    const QColor colour = QColorDialog::getColor(ToQColor(ColorFromNumber(preset)), owner_);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

std::optional<std::string> QtPickers::ChooseFolder(std::string_view prompt) {
    const QString folder = QFileDialog::getExistingDirectory(owner_, FromCore(prompt), QString(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return ToCorePath(folder);
}

} // namespace vexo::gui
