#include "gui/qt_pickers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "gui/qpainter_surface.h"
#include "gui/qt_text.h"

namespace vexo::gui {

std::optional<FontPick> QtPickers::ChooseFont(const FontPick& preset) {
    QFont initial(QString::fromStdString(preset.FaceName),
                  preset.PointSize > 0 ? preset.PointSize : 12);
    initial.setBold(preset.Bold);
    initial.setItalic(preset.Italic);
    bool ok = false;
    // Only scalable fonts have outlines to convert.
    const QFont font = QFontDialog::getFont(&ok, initial, owner_, QStringLiteral("Font"),
                                            QFontDialog::ScalableFonts);
    if (!ok) {
        return std::nullopt;
    }
    return FontPick{font.family().toStdString(), font.bold(), font.italic(),
                    font.pointSize() > 0 ? font.pointSize() : 12};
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
